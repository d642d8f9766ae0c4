/*
 * Draws one month's sheet and turns mouse and keyboard input into a current day and signals.
 * Painting and hit testing work from the same Area, so a click finds the cell that was drawn
 * there. SetSheet and SetCurrentDay keep the current day inside the sheet and refresh its
 * accessible text and frame. A key that leads out of the month only emits a signal and leaves the
 * current day alone.
 */
#include "MonthGrid.h"

#include "CalendarMarks.h"
#include "Fonts.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background with this attribute, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
}

void MonthGrid::SetSheet(MonthSheet sheet, DaySerial today)
{
    sheet_ = std::move(sheet);
    today_ = today;
    setObjectName(QStringLiteral("Month%1").arg(sheet_.month));
    // The same day of the month as before where it can be, else today's
    // month's today, else the first.
    if (sheet_.days.empty()) return update();
    const DaySerial first = FirstDay(), last = LastDay();
    // A current_ of 0 means that no sheet with days has been set yet.
    const int dayOfMonth = current_ ? DecodeDate(current_).day : 0;
    if (today >= first && today <= last && !current_)
        current_ = today;
    else
        current_ = std::clamp<DaySerial>(first + std::max(dayOfMonth, 1) - 1, first, last);
    DescribeCurrentDay();
    update();
}

// Both ends are read straight from the list, so callers check for an empty sheet first, and the
// days must be in ascending order.
DaySerial MonthGrid::FirstDay() const { return sheet_.days.front().day; }
DaySerial MonthGrid::LastDay() const { return sheet_.days.back().day; }

void MonthGrid::SetCurrentDay(DaySerial day)
{
    if (sheet_.days.empty() || day < FirstDay() || day > LastDay()) return;
    current_ = day;
    DescribeCurrentDay();
    update();
}

void MonthGrid::DescribeCurrentDay()
{
    if (sheet_.days.empty()) return;
    const auto date = DecodeDate(current_);
    const QString tip = ToolTipOf(current_);
    setAccessibleName(QStringLiteral("%1月%2日").arg(date.month).arg(date.day));
    setAccessibleDescription(tip.isEmpty() ? QStringLiteral("Enter で個別除外日に追加・削除") : tip);
    // Only the month with the focus announces its new name; the text of the others changes
    // silently.
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QSize MonthGrid::sizeHint() const { return {7 * 26, 8 * 19}; }
QSize MonthGrid::minimumSizeHint() const { return {7 * 20, 8 * 15}; }

QRectF MonthGrid::Area() const { return QRectF(rect()).adjusted(2, 2, -2, -2); }

std::optional<DaySerial> MonthGrid::DayAt(QPoint point) const { return MonthLayout(Area(), false).DayAt(sheet_, point); }

QPoint MonthGrid::CentreOf(DaySerial day) const { return MonthLayout(Area(), false).CellOf(sheet_, day).center().toPoint(); }

QString MonthGrid::ToolTipOf(DaySerial day) const
{
    for (const DayClass& d : sheet_.days)
        if (d.day == day) return MarkToolTipOf(d.day, d.holidayName, d.listed);
    return {};
}

bool MonthGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<DaySerial> day = DayAt(help->pos());
        const QString tip = day ? ToolTipOf(*day) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Handled even without a tip, so the base class does not act on the event as well.
        return true;
    }
    return QWidget::event(event);
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CalendarColours colours = MarkColours(palette());
    painter.fillRect(rect(), colours.paper);
    // The window shows the month's totals in a label of its own.
    PaintMonth(painter, Area(), sheet_, colours, GothicFont(12), today_, false);
    if (hasFocus() && !sheet_.days.empty()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn one pixel inside the cell, the two-pixel pen stays within its edges.
        painter.drawRect(MonthLayout(Area(), false).CellOf(sheet_, current_).adjusted(1, 1, -1, -1));
    }
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    if (const std::optional<DaySerial> day = DayAt(event->position().toPoint())) SetCurrentDay(*day);
    QWidget::mousePressEvent(event);
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    if (sheet_.days.empty()) return QWidget::keyPressEvent(event);
    DaySerial next = current_;
    switch (event->key()) {
    case Qt::Key_Left: next -= 1; break;
    case Qt::Key_Right: next += 1; break;
    case Qt::Key_Up: next -= 7; break;
    case Qt::Key_Down: next += 7; break;
    case Qt::Key_Home: next = FirstDay(); break;
    case Qt::Key_End: next = LastDay(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit DayDoubleClicked(current_);
        return event->accept();
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
    // Up on 3 May gives 26 April, which lies before FirstDay and is therefore signalled instead of
    // set.
    if (next < FirstDay() || next > LastDay())
        emit DayOutsideChosen(next);
    else
        SetCurrentDay(next);
}

void MonthGrid::focusInEvent(QFocusEvent* event)
{
    // The frame depends on hasFocus, so gaining or losing the focus needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void MonthGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Reports the day under the pointer, not current_; a point on no day emits nothing.
    if (const std::optional<DaySerial> day = DayAt(event->position().toPoint())) emit DayDoubleClicked(*day);
}
