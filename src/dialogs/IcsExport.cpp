/*
 * Asks for a calendar title and a weekday choice, then writes the excluded days of a date range to
 * an iCalendar file. AskIcsExport runs the dialog and hands its answer on as an IcsExportChoice,
 * which SaveIcsFile takes together with the settings and the range. Nothing is written until
 * SaveIcsFile has a file name, and a failed write is told through CurrentPrompts.
 */
#include "IcsExport.h"

#include "files/FileAccess.h"
#include "files/IcsCalendar.h"
#include "files/IcsDays.h"
#include "widgets/DialogFrame.h"
#include "widgets/FileNames.h"
#include "widgets/Prompts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

IcsExportDialog::IcsExportDialog(const QString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IcsExportDialog"));
    setWindowTitle(QStringLiteral("iCalendar保存"));
    KeepInFrontOfTheProgram(*this);
    IcsTitleEdit = new QLineEdit(title, this);
    IcsTitleEdit->setObjectName(QStringLiteral("IcsTitleEdit"));
    // Wide enough for the whole default name, with room for a few more characters.
    IcsTitleEdit->setMinimumWidth(IcsTitleEdit->fontMetrics().horizontalAdvance(title + QStringLiteral("　　")) + 24);
    IcsWeekdaysBox = new QCheckBox(QStringLiteral("除外する曜日の日も書き出す"), this);
    IcsWeekdaysBox->setObjectName(QStringLiteral("IcsWeekdaysBox"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("カレンダー名："), IcsTitleEdit);
    LayOutAsking(*this, form, IcsWeekdaysBox);
}

IcsExportChoice IcsExportDialog::Choice() const
{
    // Trimming turns a title of nothing but spaces, full-width ones included, into an empty one,
    // which AskIcsExport then replaces with the default.
    return {IcsTitleEdit->text().trimmed(), IcsWeekdaysBox->isChecked()};
}

std::optional<IcsExportChoice> AskIcsExport(QWidget* parent, const QString& defaultTitle)
{
    IcsExportDialog dialog(defaultTitle, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    IcsExportChoice choice = dialog.Choice();
    if (choice.title.isEmpty()) choice.title = defaultTitle;
    return choice;
}

bool SaveIcsFile(QWidget* parent, const ExclusionSettings& settings, DaySerial first, DaySerial last,
                 const IcsExportChoice& choice, RememberedFolder& folder)
{
    const auto name = AskFileName(parent,
                                  {FileDialogMode::Save, QStringLiteral("iCalendar保存"),
                                   {{QStringLiteral("iCalendar ﾌｧｲﾙ(*.ics)"), QStringLiteral(".ics")}, AllFilesFilter()}},
                                  &folder);
    // Without a name nothing is built or written, and no message is shown here.
    if (!name) return false;
    const IcsWritten written = WriteIcs(IcsDaysOf(settings, first, last, {.withWeekdays = choice.withWeekdays}),
                                        {.title = choice.title, .stamp = QDateTime::currentDateTimeUtc()});
    if (const auto error = WriteWholeFile(*name, written.bytes)) {
        CurrentPrompts().Error(parent, Wording::CannotWrite(*name, *error));
        return false;
    }
    // Told only once the file is written; days left out do not make the save a failure, so the
    // result stays true.
    if (written.daysLeftOut > 0)
        CurrentPrompts().Warning(parent, Wording::IcsDaysLeftOut(written.daysLeftOut), WarningCaption);
    return true;
}
