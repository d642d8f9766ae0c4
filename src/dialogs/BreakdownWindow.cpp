#include "BreakdownWindow.h"

#include "IcsExport.h"
#include "files/IcsDays.h"

#include "widgets/DialogFrame.h"
#include "widgets/Prompts.h"
#include "files/FileAccess.h"
#include "count/BreakdownText.h"
#include "settings/Wording.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

// The removed days as table rows, made only for the rows on screen, so a
// period of millions of days opens at once.
class BreakdownModel : public QAbstractTableModel {
public:
    BreakdownModel(const DateText& dateText, QObject* parent) : QAbstractTableModel(parent), dateText_(dateText) {}

    void SetBreakdown(const CountBreakdown* breakdown)
    {
        beginResetModel();
        breakdown_ = breakdown;
        page_.clear();
        pageStart_ = -1;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() || !breakdown_ ? 0 : breakdown_->RemovedCount();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !breakdown_) return {};
        const RemovedDay& removed = Row(index.row());
        switch (index.column()) {
        case 0: return dateText_.Write(removed.day);
        case 1: return WeekdayLetter(DayOfWeek(removed.day));
        default: return ReasonText(removed, breakdown_->currentLaw);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char16_t* const titles[] = {u"日付", u"曜日", u"理由"};
        return QString::fromUtf16(titles[section]);
    }

private:
    // The rows are fetched a page at a time around the one asked for.
    const RemovedDay& Row(int row) const
    {
        if (pageStart_ < 0 || row < pageStart_ || row >= pageStart_ + int(page_.size())) {
            pageStart_ = row - row % PageSize;
            page_ = breakdown_->days.Page(pageStart_, PageSize);
        }
        return page_[std::size_t(row - pageStart_)];
    }

    static constexpr int PageSize = 512;
    const DateText& dateText_;
    const CountBreakdown* breakdown_ = nullptr;
    mutable std::vector<RemovedDay> page_;
    mutable int pageStart_ = -1;
};

BreakdownWindow::BreakdownWindow(const DateText& dateText, QWidget* parent)
    : QDialog(parent), dateText_(dateText), model_(new BreakdownModel(dateText, this))
{
    setObjectName(QStringLiteral("BreakdownWindow"));
    setWindowTitle(QStringLiteral("内訳"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(GothicFont(12));
    resize(360, 440);

    const auto label = [this](const QString& name) {
        auto* widget = new QLabel(this);
        widget->setObjectName(name);
        widget->setTextInteractionFlags(Qt::TextSelectableByMouse);
        widget->setWordWrap(true);
        return widget;
    };
    PeriodLabel = label(QStringLiteral("PeriodLabel"));
    ResultLabel = label(QStringLiteral("ResultLabel"));
    RulesLabel = label(QStringLiteral("RulesLabel"));
    TotalsLabel = label(QStringLiteral("TotalsLabel"));
    // Seven weekdays, holidays and listed dates take two lines at most.
    TotalsLabel->setMinimumHeight(2 * TotalsLabel->fontMetrics().lineSpacing() + 4);
    TotalsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TotalsLabel->setTextFormat(Qt::RichText);

    DayTable = new QTableView(this);
    DayTable->setObjectName(QStringLiteral("DayTable"));
    DayTable->setModel(model_);
    DayTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DayTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DayTable->verticalHeader()->hide();
    // Fixed row heights keep a table of millions of rows as quick as a short one.
    DayTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DayTable->verticalHeader()->setDefaultSectionSize(DayTable->fontMetrics().height() + 4);
    DayTable->horizontalHeader()->setStretchLastSection(true);
    DayTable->setColumnWidth(0, 100);
    DayTable->setColumnWidth(1, 40);

    CopyButton = new QPushButton(QStringLiteral("コピー"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    SaveButton = new QPushButton(QStringLiteral("CSV保存..."), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    IcsButton = new QPushButton(QStringLiteral("iCalendar保存..."), this);
    IcsButton->setObjectName(QStringLiteral("IcsButton"));
    CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* button : {CopyButton, SaveButton, IcsButton, CloseButton}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyButton);
    buttons->addWidget(SaveButton);
    buttons->addWidget(IcsButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(PeriodLabel), static_cast<QWidget*>(ResultLabel),
                            static_cast<QWidget*>(RulesLabel)})
        layout->addWidget(widget);
    layout->addWidget(DayTable, 1);
    layout->addWidget(TotalsLabel);
    layout->addLayout(buttons);

    connect(CopyButton, &QPushButton::clicked, this, &BreakdownWindow::CopyToClipboard);
    connect(SaveButton, &QPushButton::clicked, this, &BreakdownWindow::SaveAsCsv);
    connect(IcsButton, &QPushButton::clicked, this, qOverload<>(&BreakdownWindow::SaveAsIcs));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &BreakdownWindow::CopyToClipboard);
    ShowBreakdown();
}

void BreakdownWindow::SetCount(TDateTime first, TDateTime second, const ExclusionSettings& settings)
{
    pending_ = PendingCount{first, second, settings};
    if (isVisible()) ShowBreakdown();
}

void BreakdownWindow::showEvent(QShowEvent* event)
{
    if (pending_) ShowBreakdown();
    QDialog::showEvent(event);
}

void BreakdownWindow::ShowBreakdown()
{
    if (pending_) {
        model_->SetBreakdown(nullptr);
        breakdown_ = BreakDownCount(pending_->first, pending_->second, pending_->settings);
        counted_ = pending_->settings;
        pending_.reset();
    }
    if (!breakdown_) {
        PeriodLabel->setText(QStringLiteral("計算実行の後に、除外した日の内訳を表示します。"));
        for (QLabel* empty : {ResultLabel, RulesLabel, TotalsLabel}) empty->clear();
        for (QPushButton* button : {CopyButton, SaveButton, IcsButton}) button->setEnabled(false);
        return;
    }
    const CountBreakdown& b = *breakdown_;
    PeriodLabel->setText(QStringLiteral("期間：%1 の翌日から %2 まで（%3日）")
                             .arg(dateText_.Write(b.earlier), dateText_.Write(b.later))
                             .arg(b.PeriodDays()));
    ResultLabel->setText(QStringLiteral("結果：あと%1日").arg(b.count));
    RulesLabel->setText(QStringLiteral("祝日の判定：%1").arg(HolidayRuleText(b)));
    // Lines break between the totals only, never inside "個別除外日 2日".
    QStringList totals;
    for (const QString& total : BreakdownTotals(b).split(QStringLiteral("　")))
        totals << QStringLiteral("<span style=\"white-space:nowrap\">%1</span>").arg(total.toHtmlEscaped());
    TotalsLabel->setText(QStringLiteral("除外した日：") + totals.join(QStringLiteral("&nbsp;&nbsp; ")));
    model_->SetBreakdown(&*breakdown_);
    for (QPushButton* button : {CopyButton, SaveButton, IcsButton}) button->setEnabled(true);
}

void BreakdownWindow::CopyToClipboard()
{
    if (!breakdown_) return;
    QApplication::clipboard()->setText(BreakdownLines(*breakdown_, dateText_, QLatin1Char('\t')).join(QLatin1Char('\n')) +
                                       QLatin1Char('\n'));
}

void BreakdownWindow::SaveAsCsv()
{
    if (!breakdown_) return;
    const auto choice = CurrentPrompts().SaveFile(this, QStringLiteral("内訳の保存"),
                                                  QStringLiteral("csv ﾌｧｲﾙ(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*"), QString());
    if (!choice || choice->name.isEmpty()) return;
    QString name = choice->name;
    if (choice->filterIndex == 1 && FileExtension(name).isEmpty()) name += QStringLiteral(".csv");
    // UTF-8 with a byte order mark, so that spreadsheets read the Japanese.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") +
                             (BreakdownLines(*breakdown_, dateText_, QLatin1Char(',')).join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n"))
                                 .toUtf8();
    if (const auto error = WriteWholeFile(name, bytes))
        CurrentPrompts().Error(this, Wording::CannotWrite(name, *error));
}

void BreakdownWindow::SaveAsIcs()
{
    if (!breakdown_) return;
    const int firstYear = DecodeDate(breakdown_->earlier + 1).year, lastYear = DecodeDate(breakdown_->later).year;
    if (const auto choice = AskIcsExport(this, DefaultIcsTitle(firstYear, lastYear))) SaveAsIcs(*choice);
}

void BreakdownWindow::SaveAsIcs(const IcsExportChoice& choice)
{
    if (!breakdown_ || breakdown_->later <= breakdown_->earlier) return;
    SaveIcsFile(this, counted_, breakdown_->earlier + 1, breakdown_->later, choice, lastIcsFolder_);
}
