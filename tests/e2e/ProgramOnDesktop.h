#pragma once

#include "Desktop.h"
#include "support/ProgramWindows.h"
#include "app/main.h"
#include "dialogs/DateAfterDialog.h"
#include "dialogs/ISetF.h"
#include "settings/DateText.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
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
    // Ticks Sunday and Saturday in 除外曜日設定, opened by its menu keys, and presses OK.
    void ExcludeTheWeekend()
    {
        Desktop::Activate(Mainform);
        Desktop::Key(QStringLiteral("alt+s"));
        Desktop::Key(QStringLiteral("y"));
        ASSERT_TRUE(Desktop::WaitUntilShown(iSetForm));
        Desktop::Activate(iSetForm);
        for (int weekday : {1, 7})
            if (!iSetForm->CheckBoxes[std::size_t(weekday)]->isChecked())
                Desktop::Click(iSetForm->CheckBoxes[std::size_t(weekday)]);
        Desktop::Click(iSetForm->Button1);
        ASSERT_TRUE(Desktop::WaitFor([&] { return Settings().SettingFlags.IsWeekdayExcluded(7); }));
    }

    // Opens 日付を求める by its menu keys and types a number of days into it;
    // null when the dialog does not show.
    static DateAfterDialog* OpenDateAfterAndType(const QString& days)
    {
        Desktop::Activate(Mainform);
        Desktop::Key(QStringLiteral("alt+f"));
        Desktop::Key(QStringLiteral("d"));
        auto* dialog = Mainform->findChild<DateAfterDialog*>(QStringLiteral("DateAfterForm"));
        if (!dialog || !Desktop::WaitUntilShown(dialog)) return nullptr;
        Desktop::Activate(dialog);
        Desktop::Click(dialog->DaysBox);
        Desktop::Key(QStringLiteral("ctrl+a"));
        Desktop::Type(days);
        return dialog;
    }

private:
    std::unique_ptr<Program> program_;
};
