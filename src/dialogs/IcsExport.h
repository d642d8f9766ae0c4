#pragma once

#include "settings/ExclusionSettings.h"
#include "widgets/RememberedFolders.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QLineEdit;

// What the user chose before an iCalendar file is saved.
struct IcsExportChoice {
    QString title;
    bool withWeekdays = false;
};

// Asks the calendar's title and whether the days taken out only for their
// weekday go in too.
class IcsExportDialog : public QDialog {
    Q_OBJECT
public:
    IcsExportDialog(const QString& title, QWidget* parent);
    IcsExportChoice Choice() const;

    QLineEdit* IcsTitleEdit;
    QCheckBox* IcsWeekdaysBox;
};

// The dialog above, run modally; nothing when cancelled.
std::optional<IcsExportChoice> AskIcsExport(QWidget* parent, const QString& defaultTitle);

// Saves the days taken out from `first` to `last`: asks the file through the
// prompts, asks before replacing a file, tells of days the file cannot hold
// and of a failed write; the dialog starts in `folder`. True when a file
// was written.
bool SaveIcsFile(QWidget* parent, const ExclusionSettings& settings, DaySerial first, DaySerial last,
                 const IcsExportChoice& choice, RememberedFolder& folder);
