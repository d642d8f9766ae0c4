#pragma once

#include <algorithm>

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "Fonts.h"

// Centres a window on the client area of `owner`. The client rectangle is
// placed rather than the frame, which the window system knows only after
// the first showing; frames of the same window manager match, so the
// frames end up centred too.
inline void CentreOn(QWidget& window, const QWidget& owner)
{
    QRect placed(QPoint(), window.size());
    placed.moveCenter(owner.geometry().center());
    if (const QScreen* screen = owner.screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - placed.width())));
        placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height())));
    }
    window.setGeometry(placed);
}

// The window that owns all others: the main window.
inline QWidget* OutermostOwner(QWidget& window)
{
    QWidget* owner = &window;
    while (owner->parentWidget()) owner = owner->parentWidget()->window();
    return owner;
}

// Centres a dialog on the main window each time it goes from hidden to shown.
class CentredOnMainWindow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (QWidget* main = OutermostOwner(*window); main != window) CentreOn(*window, *main);
        }
        return false;
    }
};

// Puts the keyboard focus on a dialog's first control, with its focus frame
// shown, each time the dialog goes from hidden to shown: a reopened dialog
// does not keep the focus where the last use left it.
class FocusFirstControlOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous()) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(dialog) && w->window() == dialog) {
                w->setFocus(Qt::TabFocusReason);
                dialog->setAttribute(Qt::WA_KeyboardFocusChange);
                break;
            }
        }
        return false;
    }
};

// Enter presses the button that has the focus, as on every desktop, also
// where the buttons are kept from being the dialog's default. The key
// reaches the dialog only when the focused control did not take it, so a
// control's own use of Enter is kept.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button || button->window() != watched || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

// A dialog of the main window: the window manager offers only its close
// box (no minimise or maximise, so the main window never goes with it),
// and, transient for the window it belongs to, it keeps above that window
// only: neither above the program's questions nor above other programs.
inline void SetUpDialogFrame(QWidget& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.installEventFilter(new FocusFirstControlOnShow(&dialog));
    dialog.installEventFilter(new EnterPressesFocusedButton(&dialog));
}

// A dialog that holds the program up until it is answered: in front of
// every window of the program, the tool windows that stay open included.
inline void KeepInFrontOfTheProgram(QWidget& modal) { modal.setWindowFlag(Qt::WindowStaysOnTopHint, true); }

// A fixed-size dialog of the main window, with the client size of its design.
inline void SetUpFixedDialog(QDialog& dialog, const QString& objectName, const QString& caption, int width,
                             int height)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    SetUpDialogFrame(dialog);
    dialog.setFont(GothicFont(12));
    dialog.setFixedSize(width, height);
    dialog.installEventFilter(new CentredOnMainWindow(&dialog));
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

// A small dialog that asks before a command goes on: its rows, a control
// under them, and OK and Cancel.
inline void LayOutAsking(QDialog& dialog, QLayout* rows, QWidget* below)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(rows);
    layout->addWidget(below);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}
