/*
 * Keeps the choice between era and Western dates in one object for the whole process and offers it
 * as a menu. SetEraDates stores a new choice and emits Changed, which sets the check mark in every
 * menu made by AddMenu.
 */
#include "DateDisplay.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {
const QString Key = QStringLiteral("display/eraDates");
}

DateDisplay::DateDisplay() : eraDates_(QSettings().value(Key, false).toBool()) {}

DateDisplay& DateDisplay::Instance()
{
    static DateDisplay* display = new DateDisplay;  // lives as long as the process
    return *display;
}

void DateDisplay::SetEraDates(bool eraDates)
{
    // Also ends the round trip from the menu, where Changed checks an action that may call back
    // here.
    if (eraDates == eraDates_) return;
    eraDates_ = eraDates;
    QSettings().setValue(Key, eraDates);
    emit Changed();
}

QMenu* DateDisplay::AddMenu(QMenuBar* bar, QMenu* before)
{
    auto* menu = new QMenu(QStringLiteral("表示(&V)"), bar);
    menu->setObjectName(QStringLiteral("View1"));
    menu->menuAction()->setObjectName(QStringLiteral("View1"));
    auto* group = new QActionGroup(menu);
    QAction* western = menu->addAction(QStringLiteral("西暦で表示(&W)"));
    QAction* era = menu->addAction(QStringLiteral("和暦で表示(&J)"));
    western->setObjectName(QStringLiteral("WesternDates1"));
    era->setObjectName(QStringLiteral("EraDates1"));
    for (QAction* action : {western, era}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    DateDisplay& display = Instance();
    (display.EraDates() ? era : western)->setChecked(true);
    // One connection serves both choices: the group is exclusive, so checking the Western action
    // unchecks this one and passes false.
    QObject::connect(era, &QAction::toggled, &display, &DateDisplay::SetEraDates);
    QObject::connect(&display, &DateDisplay::Changed, menu, [era, western, &display] {
        (display.EraDates() ? era : western)->setChecked(true);
    });
    if (before)
        bar->insertMenu(before->menuAction(), menu);
    else
        bar->addMenu(menu);
    return menu;
}
