#pragma once

#include "ScriptedPrompts.h"
#include "ProgramWindows.h"

#include <gtest/gtest.h>

#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

// A fresh program for each test: the five windows, scripted prompts, a
// pinned "today" (Sunday 2009-02-01) and yyyy/MM/dd dates.
class GuiTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings as set up by a test, past the document's verbs: views
    // hear of such edits only when the test tells them.
    ExclusionSettings& Settings() { return program_->Document().UnnotifiedSettings(); }
    SettingsDocument& Document() { return program_->Document(); }
    // Edits the settings as a dialog does, through the document's verbs.
    void EditSettings(const std::function<void(ExclusionSettings&)>& edit);
    void AddDates(std::initializer_list<DaySerial> days);
    // A new run of the program with what the last run kept in QSettings.
    void Restart();

    template <typename T = QWidget>
    static T* Find(QWidget* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Drags `urls` over `window` and drops them; true when the window took them.
    static bool Drop(QWidget* window, const QList<QUrl>& urls);
    // Runs `inside` once the modal dialog that `open` shows is running.
    static void WhileModal(const std::function<void()>& open, const std::function<void()>& inside);

    ScriptedPrompts* prompts = nullptr;
    static const DaySerial Today;

private:
    std::unique_ptr<Program> program_;
};
