#pragma once

#include "print/YearCalendarPage.h"

#include <QWidget>

#include <optional>

// One month of the year calendar: the days marked as the drop-down calendars
// mark them, with their tool tips, and the month's totals underneath.
// Double-clicking a day reports it. From the keyboard the month holds a
// current day, framed while it has the focus: the arrow keys, Home and End
// move it (past the month's ends they ask for the next or the previous
// month), and Enter or Space report it as a double click does.
class MonthGrid : public QWidget {
    Q_OBJECT
public:
    explicit MonthGrid(QWidget* parent);

    void SetSheet(MonthSheet sheet, DaySerial today);
    const MonthSheet& Sheet() const { return sheet_; }

    // The day under a point of the widget, if any; the centre of a day's cell.
    std::optional<DaySerial> DayAt(QPoint point) const;
    QPoint CentreOf(DaySerial day) const;
    QString ToolTipOf(DaySerial day) const;

    // The day the keyboard acts on, always a day of the month shown.
    DaySerial CurrentDay() const { return current_; }
    void SetCurrentDay(DaySerial day);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DayDoubleClicked(DaySerial day);
    // An arrow key led from the current day to `day`, of another month.
    void DayOutsideChosen(DaySerial day);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF Area() const;
    DaySerial FirstDay() const;
    DaySerial LastDay() const;
    // Screen readers hear the current day as the drop-down calendars tell it.
    void DescribeCurrentDay();

    MonthSheet sheet_;
    DaySerial today_ = 0;
    DaySerial current_ = 0;
};
