#pragma once

#include <QWidget>

// The main window's client surface: reports the pointer moving over the
// part of it that no control covers.
class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent);

signals:
    void PointerOverFreeSurface();
    void Resized();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
