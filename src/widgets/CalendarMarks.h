#pragma once

#include "print/YearCalendarPage.h"
#include "settings/SettingsDocument.h"

#include <QCalendarWidget>
#include <QObject>
#include <QPointer>

class QDateEdit;

// The colours of the marks in a palette: a red that reads on light and dark
// backgrounds, the disabled text for excluded weekdays, the highlight for
// listed dates. The year calendar marks its days with the same.
CalendarColours MarkColours(const QPalette& palette);
// A day's tool tip: the holiday's name, 個別除外日, or both. The name of an
// equinox day not yet announced (IsForecastEquinoxDay) ends in （予測）.
QString MarkToolTip(const QString& holidayName, bool listed, bool forecast = false);
// The tool tip of `day` with its marks.
QString MarkToolTipOf(DaySerial day, const QString& holidayName, bool listed);

// Marks the settings in a picker's drop-down calendar: holidays in red with
// their names as tool tips, excluded dates highlighted, excluded weekdays
// dimmed. The calendar is asked for only when the user opens it, and the
// marks are drawn anew each time it opens and for each month it turns to.
class CalendarMarks : public QObject {
    Q_OBJECT
public:
    // Draws anew on every change of `document`'s settings or the holiday data.
    CalendarMarks(QDateEdit* picker, const SettingsDocument& document);

    // Draws the marks of the month the calendar shows.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach();

    QDateEdit* picker_;
    const ExclusionSettings& settings_;
    // Guarded: the drop-down goes before its picker, and its last events
    // still pass this filter.
    QPointer<QCalendarWidget> calendar_;
};
