#pragma once

#include <QListWidget>

// A list box that reports a double click after the click has selected its line.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

    // The selected line counted from 0, or -1.
    int ItemIndex() const;

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
