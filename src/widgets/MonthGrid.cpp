#include "MonthGrid.h"

#include "CalendarMarks.h"
#include "Fonts.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MonthGrid::SetSheet(MonthSheet sheet, DaySerial today)
{
    sheet_ = std::move(sheet);
    today_ = today;
    setObjectName(QStringLiteral("Month%1").arg(sheet_.month));
    update();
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
}

void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const std::optional<DaySerial> day = DayAt(event->position().toPoint())) emit DayDoubleClicked(*day);
}
