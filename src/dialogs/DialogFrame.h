#pragma once

#include <QDialog>
#include <QWidget>

#include "Fonts.h"

// A fixed-size dialog that stays on top, with the client size of its design.
inline void SetUpFixedDialog(QDialog& dialog, const QString& objectName, const QString& caption, int width,
                             int height)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.setFont(GothicFont(12));
    dialog.setFixedSize(width, height);
}

// Shows a modeless window, or brings it to the front when it is shown.
inline void ShowModeless(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// Places a child at its design position and size.
template <typename Widget>
Widget* Place(Widget* widget, const QString& objectName, int left, int top, int width, int height)
{
    widget->setObjectName(objectName);
    widget->setGeometry(left, top, width, height);
    return widget;
}
