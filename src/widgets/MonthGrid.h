#pragma once

#include "print/YearCalendarPage.h"

#include <QWidget>

#include <optional>

// One month of the year calendar: the days marked as the drop-down calendars
// mark them, with their tool tips, and the month's totals underneath.
// Double-clicking a day reports it.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DayDoubleClicked(DaySerial day);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRectF Area() const;

    MonthSheet sheet_;
    DaySerial today_ = 0;
};
