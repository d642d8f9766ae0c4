#include "Surface.h"

#include <QMouseEvent>

Surface::Surface(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over a label or the memo arrive here too; they leave the text.
    if (!childAt(event->position().toPoint())) emit PointerOverFreeSurface();
    QWidget::mouseMoveEvent(event);
}

void Surface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resized();
}
