#pragma once

#include "settings/DateText.h"
#include "settings/SettingsDocument.h"

#include <QDialog>

class DatePicker;
class QLabel;
class QPushButton;

// The date entry dialog: stores one date into the excluded dates, either as
// a new entry or in place of the entry at a given position. Its caption
// tells which. It reports each stored date; the list that shows the dates
// is its owner's.
class TDayInputForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString AddCaption = QStringLiteral("日付－追加");
    static inline const QString ModifyCaption = QStringLiteral("日付－修正");

    TDayInputForm(SettingsDocument& document, const DateText& dateText, QWidget* parent);

    // `position` is the entry to replace (1..ExcludedCount), or 0 to add.
    void Preset(const QString& caption, const QString& prompt, DaySerial day, int position);
    void Button1Click();
    // The year calendar's double-click: adds the day as 保存 adds a date (the
    // same limits and messages, shown over `asker`), or takes it out of the
    // list when it is listed.
    void ToggleDay(DaySerial day, QWidget* asker);

    QLabel* Label1;
    DatePicker* DateTimePicker1;
    QPushButton* Button1;
    QPushButton* Button2;

signals:
    // A date was stored: the entry at `removedPosition` (0 when none) was
    // taken out, then `line` went in at `insertedPosition` (both 1-based).
    void DateStored(int removedPosition, int insertedPosition, const QString& line);
    // The entry at `position` (1-based) was taken out.
    void DateRemoved(int position);

private:
    bool IsModifying() const { return position_ != 0; }
    bool Store(TDateTime date, int position, QWidget* asker);

    SettingsDocument& document_;
    const DateText& dateText_;
    int position_ = 0;
};
