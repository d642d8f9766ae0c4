#pragma once

#include "files/IcsCalendar.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QSpinBox;
class SettingsDocument;

// Asks, before a calendar file is read into the list of dates, the years
// over which recurring events give their days and whether timed events
// give the day they start on.
class IcsImportDialog : public QDialog {
    Q_OBJECT
public:
    IcsImportDialog(int firstYear, int lastYear, QWidget* parent);
    // The years in order whichever way they were typed.
    IcsReadOptions Options() const;

    QSpinBox* FirstYearBox;
    QSpinBox* LastYearBox;
    QCheckBox* TimedEventsBox;
};

// The dialog above, run modally; nothing when cancelled.
std::optional<IcsReadOptions> AskIcsImport(QWidget* parent, int firstYear, int lastYear);

// Reads a calendar file on a thread of its own while a progress dialog
// (IcsImportProgress) shows how far it is and offers キャンセル; the status is
// Cancelled when it was pressed, whatever the read gave.
IcsFileImport ReadIcsWhileWaiting(const QString& fileName, IcsReadOptions options, QWidget* asker);

// Reads a calendar file into the list of dates as the date-list import reads
// a list: sorted, each day once, at most MaxExcludedDates, the list replaced
// only when the file gave days; every outcome but a cancelled read told
// through the prompts.
// True when the list was replaced.
bool ImportIcsIntoList(SettingsDocument& document, const QString& fileName, const IcsReadOptions& options,
                       QWidget* asker);

// The completion message: done, and how many events were read, skipped and expanded.
QString IcsImportDoneText(const IcsFileImport& file);
