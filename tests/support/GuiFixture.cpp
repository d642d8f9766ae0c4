/*
 * Starts and ends the program around a GUI test and plays the user's part in dialogs and drops.
 * SetUp pins the day, installs the prompts and clears QSettings before it makes the program;
 * TearDown removes the prompts and the pin after the program is gone. The window names are set
 * only while a program exists.
 */
#include "GuiFixture.h"

#include "widgets/Today.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QTimer>

const DaySerial GuiTest::Today = EncodeDate(2009, 2, 1);

void GuiTest::SetUp()
{
    PinTodayForTesting(Today);
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    InstallPrompts(std::move(scripted));
    QSettings().clear();  // each test starts as a first run
    program_ = std::make_unique<Program>(DateText(QStringLiteral("yyyy/MM/dd")));
    NameProgramWindows(program_.get());
}

void GuiTest::Restart()
{
    NameProgramWindows(nullptr);
    // The old program is gone before the new one is made, so the two never exist side by side.
    // Unlike SetUp, this leaves QSettings as it is.
    program_.reset();
    program_ = std::make_unique<Program>(DateText(QStringLiteral("yyyy/MM/dd")));
    NameProgramWindows(program_.get());
}

void GuiTest::TearDown()
{
    NameProgramWindows(nullptr);
    program_.reset();
    InstallPrompts(nullptr);
    UnpinToday();
}

void GuiTest::AddDates(std::initializer_list<DaySerial> days)
{
    for (DaySerial day : days) Settings().AppendDate(day);
}

void GuiTest::EditSettings(const std::function<void(ExclusionSettings&)>& edit)
{
    ExclusionSettings edited = Document().Settings();
    edit(edited);
    // Only flags and dates are handed over; a change to another field of the copy is lost.
    Document().SetFlags(edited.SettingFlags);
    Document().SetDates(edited.Dates());
}

void GuiTest::WhileModal(const std::function<void()>& open, const std::function<void()>& inside)
{
    bool ran = false;
    // Queued before open, which blocks: the timer fires inside the dialog's own event loop, and
    // closing the dialog lets open return.
    QTimer::singleShot(0, [&] {
        ran = true;
        inside();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    open();
    EXPECT_TRUE(ran) << "no modal dialog ran";
}

bool GuiTest::Drop(QWidget* window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // A window that refuses the drag gets no drop, as in a real drag.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents();  // a settings file opens once the drop is over
    return drop.isAccepted();
}
