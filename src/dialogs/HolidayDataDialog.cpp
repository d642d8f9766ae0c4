/*
 * Lets the user replace the program's holidays with those of an official list file, or return to
 * the built-in ones. ReadList checks the file, shows how it differs and keeps its bytes in read_;
 * Apply hands those bytes to ApplyHolidayList. After a successful change, Apply and
 * RevertToBuiltIn refresh the label and emit HolidayDataChanged, so that listeners can work out
 * their results again.
 */
#include "HolidayDataDialog.h"

#include "widgets/AccessibleName.h"
#include "widgets/DialogFrame.h"
#include "widgets/FileNames.h"
#include "widgets/Prompts.h"
#include "files/FileAccess.h"
#include "files/HolidayDataStore.h"
#include "settings/DateText.h"
#include "settings/HolidayData.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QString OfficialListProblemText(const OfficialListRead& list)
{
    QString why;
    switch (list.problem) {
    case OfficialListProblem::None: return QString();
    case OfficialListProblem::NotText: why = QStringLiteral("Shift_JIS でも UTF-8 でもない文字があります"); break;
    case OfficialListProblem::NoHeader: why = QStringLiteral("見出し（%1）がありません").arg(OfficialListHeader); break;
    case OfficialListProblem::NotDateAndName: why = QStringLiteral("日付（yyyy/m/d）と名称ではありません"); break;
    case OfficialListProblem::ImpossibleDate: why = QStringLiteral("ありえない日付です"); break;
    case OfficialListProblem::RepeatedDay: why = QStringLiteral("前の行と同じ日です"); break;
    case OfficialListProblem::NoHolidays: why = QStringLiteral("祝日が一つもありません"); break;
    }
    return list.line > 0 ? QStringLiteral("%1行目：%2").arg(list.line).arg(why) : why;
}

HolidayDataDialog::HolidayDataDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HolidayDataDialog"));
    setWindowTitle(QStringLiteral("祝日データの更新"));
    KeepInFrontOfTheProgram(*this);
    InForceLabel = new QLabel(this);
    InForceLabel->setObjectName(QStringLiteral("InForceLabel"));
    OpenButton = new QPushButton(QStringLiteral("内閣府の祝日一覧を開く(&O)..."), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    FileLabel = new QLabel(QStringLiteral("内閣府が公開している syukujitsu.csv を開くと、このプログラムの祝日との違いを表示します。"), this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setWordWrap(true);
    DifferenceTable = new QTableWidget(0, 3, this);
    DifferenceTable->setObjectName(QStringLiteral("DifferenceTable"));
    DifferenceTable->setHorizontalHeaderLabels({QStringLiteral("日付"), QStringLiteral("プログラムの名称"), QStringLiteral("ファイルの名称")});
    DifferenceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DifferenceTable->verticalHeader()->hide();
    SetAccessibleName(DifferenceTable, QStringLiteral("祝日の違い"), QStringLiteral("このプログラムの祝日と開いた一覧との違い"));
    DifferenceTable->horizontalHeader()->setStretchLastSection(true);
    ApplyButton = new QPushButton(QStringLiteral("適用(&A)"), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    RevertButton = new QPushButton(QStringLiteral("内蔵データに戻す(&R)"), this);
    RevertButton->setObjectName(QStringLiteral("RevertButton"));
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InForceLabel);
    layout->addWidget(OpenButton, 0, Qt::AlignLeft);
    layout->addWidget(FileLabel);
    layout->addWidget(DifferenceTable, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyButton);
    buttons->addWidget(RevertButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(520, 400);

    connect(OpenButton, &QPushButton::clicked, this, &HolidayDataDialog::OpenList);
    connect(ApplyButton, &QPushButton::clicked, this, &HolidayDataDialog::Apply);
    connect(RevertButton, &QPushButton::clicked, this, &HolidayDataDialog::RevertToBuiltIn);
    // Hides the dialog without deleting it, so AddMenuItem can show the same one again with its
    // table as it was.
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    // Stays off until ReadList has accepted a file.
    ApplyButton->setEnabled(false);
    ShowInForce();
}

// The dialog is made when the item is first chosen, not with the menu. Later choices find it among
// the owner's children by its object name, which must stay the one set in the constructor.
QAction* HolidayDataDialog::AddMenuItem(QMenu* menu, QWidget* owner, std::function<void()> changed)
{
    QAction* action = menu->addAction(QStringLiteral("祝日データの更新(&U)..."));
    action->setObjectName(QStringLiteral("HolidayData1"));
    QObject::connect(action, &QAction::triggered, owner, [owner, changed] {
        auto* dialog = owner->findChild<HolidayDataDialog*>(QStringLiteral("HolidayDataDialog"));
        if (!dialog) {
            dialog = new HolidayDataDialog(owner);
            // Connected only when the dialog is made; doing it at each opening would run the
            // callback several times for one change.
            if (changed) QObject::connect(dialog, &HolidayDataDialog::HolidayDataChanged, owner, changed);
        }
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    return action;
}

// Reads the data in force afresh, so it has to be called after each change. Reverting is offered
// only while the data isn't the built-in set.
void HolidayDataDialog::ShowInForce()
{
    const HolidayData data = ActiveHolidayData();
    InForceLabel->setText(HolidayDataText(data));
    RevertButton->setEnabled(!data.source.IsBuiltIn());
}

void HolidayDataDialog::OpenList()
{
    // When no name comes back, the list read before stays in the table and can still be applied.
    if (const auto name = AskFileName(
            this, {FileDialogMode::Open, QStringLiteral("祝日一覧を開く"), {{QStringLiteral("csv ﾌｧｲﾙ(*.csv)")}, AllFilesFilter()}},
            nullptr))
        ReadList(*name);
}

// Works through reading, checking and comparing; a failure at reading or checking leaves its
// reason in FileLabel and returns.
void HolidayDataDialog::ReadList(const QString& fileName)
{
    // The earlier list is dropped first, so after a failed read Apply can't store a file that is
    // no longer the one shown.
    read_.reset();
    ApplyButton->setEnabled(false);
    DifferenceTable->setRowCount(0);
    const QString shortName = QFileInfo(fileName).fileName();
    const FileRead file = ReadWholeFile(fileName);
    if (!file.bytes) {
        FileLabel->setText(QStringLiteral("%1 を読めません：%2").arg(shortName, file.error));
        return;
    }
    const OfficialListRead list = ReadOfficialHolidayList(*file.bytes);
    if (!list.Ok()) {
        FileLabel->setText(QStringLiteral("%1 は内閣府の祝日一覧ではありません。%2").arg(shortName, OfficialListProblemText(list)));
        return;
    }
    const std::vector<HolidayDifference> differences = CompareWithCurrentLaw(list);
    DifferenceTable->setRowCount(int(differences.size()));
    for (int row = 0; row < int(differences.size()); ++row) {
        const HolidayDifference& d = differences[std::size_t(row)];
        // A day found on one side only has no name on the other, so a note takes its place: for
        // OnlyInList the row reads date, （祝日でない）, name in the file. Other kinds show both names.
        const QString cells[] = {FileDateText(d.day), d.kind == HolidayDifference::OnlyInList ? QStringLiteral("（祝日でない）") : d.programName,
                                 d.kind == HolidayDifference::OnlyInProgram ? QStringLiteral("（載っていない）") : d.listName};
        for (int column = 0; column < 3; ++column) DifferenceTable->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    DifferenceTable->resizeColumnsToContents();
    FileLabel->setText(QStringLiteral("%1：%2〜%3年の%4日。%5")
                           .arg(shortName)
                           .arg(list.firstYear)
                           .arg(list.lastYear)
                           .arg(list.days.size())
                           .arg(differences.empty() ? QStringLiteral("このプログラムの祝日と同じです。")
                                                    : QStringLiteral("このプログラムの祝日と%1か所違います。").arg(differences.size())));
    // Keeps the raw bytes, since ApplyHolidayList takes the file's content and not the parsed
    // list. This is reached only after the checks above, so read_ never holds a rejected file. A
    // list without differences can be applied too.
    read_ = *file.bytes;
    ApplyButton->setEnabled(true);
}

void HolidayDataDialog::Apply()
{
    if (!read_) return;
    // An error leaves read_ and the button as they are, so the user can try again without
    // reopening the file.
    if (const auto error = ApplyHolidayList(*read_)) {
        CurrentPrompts().Error(this, QStringLiteral("祝日データを保存できません。\n%1").arg(*error));
        return;
    }
    // Once applied, the list is let go, and the same file has to be opened again to be applied
    // again.
    read_.reset();
    ApplyButton->setEnabled(false);
    ShowInForce();
    // Comes last, when the new data is in force and the dialog already shows it.
    emit HolidayDataChanged();
}

// Leaves read_ alone, so a list that was opened but not applied can still be applied after
// reverting.
void HolidayDataDialog::RevertToBuiltIn()
{
    if (const auto error = RevertToBuiltInHolidays()) {
        CurrentPrompts().Error(this, QStringLiteral("保存した祝日データを消せません。\n%1").arg(*error));
        return;
    }
    ShowInForce();
    emit HolidayDataChanged();
}
