#pragma once

#include "Desktop.h"
#include "support/ProgramWindows.h"
#include "app/main.h"
#include "settings/DateText.h"

#include <gtest/gtest.h>

#include <QToolBar>

#include <memory>

// A fresh program for each test, its main window shown and active on the
// desktop as a user finds it.
class ProgramOnDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        program_ = std::make_unique<Program>(DateText::System());
        NameProgramWindows(program_.get());
        Mainform->show();
        ASSERT_TRUE(Desktop::WaitUntilShown(Mainform));
        Desktop::Activate(Mainform);
    }
    void TearDown() override { program_.reset(); }

    ExclusionSettings& Settings() { return program_->Document().UnnotifiedSettings(); }
    SettingsDocument& Document() { return program_->Document(); }
    static QWidget* ToolButton(const char* name) { return Mainform->ToolBar1->findChild<QWidget*>(QString::fromLatin1(name)); }

private:
    std::unique_ptr<Program> program_;
};
