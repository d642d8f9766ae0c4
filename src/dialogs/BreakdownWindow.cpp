/*
 * Explains the last count day by day and offers it as clipboard text, CSV and iCalendar. A request
 * handed in by SetCount waits in pending_ until the window is visible; ShowBreakdown then turns it
 * into breakdown_, fills the labels and gives the table model a pointer to it. The copy and save
 * actions read that same breakdown_, so they give the count on display. The window owns breakdown_
 * and the model only points to it, so the model must let go before it is replaced.
 */
#include "BreakdownWindow.h"

#include "widgets/AccessibleName.h"
#include "widgets/TextWrap.h"
#include "widgets/WindowPlacement.h"
#include "widgets/DateDisplay.h"
#include "IcsExport.h"
#include "files/IcsDays.h"

#include "widgets/DialogFrame.h"
#include "widgets/FileNames.h"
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
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

// The removed days as table rows, made only for the rows on screen, so a
// period of millions of days opens at once.
class BreakdownModel : public QAbstractTableModel {
public:
    BreakdownModel(const DateText& dateText, QObject* parent) : QAbstractTableModel(parent), dateText_(dateText) {}

    void SetDateText(const DateText& dateText)
    {
        // Only the wording of the dates changes. The cached page holds day serials, not text, so
        // it stays valid, and the reset makes the view ask for the cells again.
        beginResetModel();
        dateText_ = dateText;
        endResetModel();
    }

    // The model does not own the breakdown: it must stay alive until the next call here. Null
    // empties the table.
    void SetBreakdown(const DayBreakdown* breakdown)
    {
        beginResetModel();
        breakdown_ = breakdown;
        // Kept as a copy because data() searches it for each reason cell; the binary search there
        // needs it ascending.
        differences_ = breakdown ? breakdown->CurrentLawDifferences() : std::vector<DaySerial>{};
        // Row() recognises a page by row numbers alone, so a page left from the former breakdown
        // would be served as rows of the new one.
        page_.clear();
        pageStart_ = -1;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() || !breakdown_ ? 0 : breakdown_->RemovedTotal();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !breakdown_) return {};
        // The reference points into the page cache and holds only until a Row() call loads another
        // page.
        const RemovedDay& removed = Row(index.row());
        switch (index.column()) {
        case 0: return dateText_.Write(removed.day);
        case 1: return WeekdayLetter(DayOfWeek(removed.day));
        default: break;
        }
        const QString reason = ReasonText(removed, breakdown_->CurrentLaw());
        // A day that the current law judges otherwise gets that law's view appended to its reason;
        // other days show the reason alone.
        if (!std::binary_search(differences_.begin(), differences_.end(), removed.day)) return reason;
        return reason + QStringLiteral("　※") + CurrentLawMark(removed.day);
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
        // The last page may be shorter than PageSize, so its real size decides whether the row is
        // in it.
        if (pageStart_ < 0 || row < pageStart_ || row >= pageStart_ + int(page_.size())) {
            // Pages start at multiples of PageSize: row 1300 gives 1300 - 276 = 1024, so rows 1024
            // to 1535 are loaded and scrolling nearby in either direction mostly stays within
            // them.
            pageStart_ = row - row % PageSize;
            page_ = breakdown_->Page(pageStart_, PageSize);
        }
        return page_[std::size_t(row - pageStart_)];
    }

    static constexpr int PageSize = 512;
    DateText dateText_;
    const DayBreakdown* breakdown_ = nullptr;
    std::vector<DaySerial> differences_;  // the days the current law judges otherwise
    // Mutable because the view reads through the const data(), which fills this cache on the way.
    mutable std::vector<RemovedDay> page_;
    mutable int pageStart_ = -1;
};

// dateText_ keeps the format as given, while the model gets the form DateDisplay currently shows.
// The copy and CSV actions write with dateText_ itself, so switching the display does not alter
// their format.
BreakdownWindow::BreakdownWindow(const DateText& dateText, QWidget* parent)
    : QDialog(parent), dateText_(dateText), model_(new BreakdownModel(DateDisplay::Instance().Shown(dateText), this))
{
    setObjectName(QStringLiteral("BreakdownWindow"));
    setWindowTitle(QStringLiteral("内訳"));
    SetUpDialogFrame(*this);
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

    // Rows of one height and no row header: a table of millions of rows
    // opens as quickly as a short one.
    DayTable = new UniformRowTable(this);
    DayTable->setObjectName(QStringLiteral("DayTable"));
    // The model comes before the column widths: without it the header has no columns and setting a
    // width would have no effect.
    DayTable->setModel(model_);
    DayTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DayTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DayTable->setRowHeight(DayTable->fontMetrics().height() + 4);
    DayTable->horizontalHeader()->setStretchLastSection(true);
    DayTable->setColumnWidth(0, 100);
    DayTable->setColumnWidth(1, 40);

    SetAccessibleName(DayTable, QStringLiteral("除外した日の内訳"), QStringLiteral("前回の計算で除いた日と、その理由"));

    CopyButton = new QPushButton(QStringLiteral("コピー(&C)"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    SaveButton = new QPushButton(QStringLiteral("CSV保存(&S)..."), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    IcsButton = new QPushButton(QStringLiteral("iCalendar保存(&I)..."), this);
    IcsButton->setObjectName(QStringLiteral("IcsButton"));
    CloseButton = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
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
    // Closing only hides the window, so the breakdown is kept and shows again when the window is
    // reopened.
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &BreakdownWindow::CopyToClipboard);
    // Labels and column width depend on the date format as well as the cells, so they are redone
    // too. With no request pending this reuses breakdown_ and counts nothing again. Before the
    // first count no date is on display, so there is nothing to redo.
    connect(&DateDisplay::Instance(), &DateDisplay::Changed, this, [this] {
        model_->SetDateText(DateDisplay::Instance().Shown(dateText_));
        if (breakdown_) ShowBreakdown();
    });
    // There is no count yet, so this sets the hint text and disables the copy and save buttons.
    ShowBreakdown();
}

// A later request replaces one still waiting, so counts made while the window is hidden cost no
// breakdown until it is shown, and then only the last is worked out.
void BreakdownWindow::SetCount(const CountRequest& request)
{
    pending_ = request;
    if (isVisible()) ShowBreakdown();
}

void BreakdownWindow::showEvent(QShowEvent* event)
{
    // Beside the main window, so that the count it explains stays in sight.
    if (!event->spontaneous() && parentWidget()) PlaceBeside(*this, *OutermostOwner(*this));
    if (pending_) ShowBreakdown();
    QDialog::showEvent(event);
}

// Works out a pending request, if there is one, then writes the whole window from breakdown_.
// Without a pending request it only redraws, which is what a change of date format needs.
void BreakdownWindow::ShowBreakdown()
{
    if (pending_) {
        // Must precede emplace, which destroys the old breakdown the model still points to.
        model_->SetBreakdown(nullptr);
        breakdown_.emplace(*pending_);
        // The iCalendar export needs the settings behind the displayed count, so they are copied
        // before the request is dropped.
        counted_ = pending_->settings;
        pending_.reset();
    }
    if (!breakdown_) {
        PeriodLabel->setText(QStringLiteral("計算実行の後に、除外した日の内訳を表示します。"));
        for (QLabel* empty : {ResultLabel, RulesLabel, TotalsLabel}) empty->clear();
        for (QPushButton* button : {CopyButton, SaveButton, IcsButton}) button->setEnabled(false);
        return;
    }
    const DayBreakdown& b = *breakdown_;
    const DateText shown = DateDisplay::Instance().Shown(dateText_);
    PeriodLabel->setText(QStringLiteral("期間：%1 の翌日から %2 まで（%3日）")
                             .arg(shown.Write(b.Earlier()), shown.Write(b.Later()))
                             .arg(b.Days()));
    ResultLabel->setText(QStringLiteral("結果：あと%1日").arg(b.Count()));
    const std::size_t differences = b.CurrentLawDifferences().size();
    RulesLabel->setText(differences ? QStringLiteral("祝日の判定：%1（※ 現行法と異なる日 %2日）").arg(HolidayRuleText(b)).arg(differences)
                                    : QStringLiteral("祝日の判定：%1").arg(HolidayRuleText(b)));
    // Lines break between the totals only, never inside "個別除外日 2日".
    QStringList totals;
    for (const QString& total : BreakdownTotals(b).split(QStringLiteral("　")))
        totals << KeepTogether(total).toHtmlEscaped();
    // The label is rich text, hence the escaping of each total. Of the three spaces in the
    // separator only the last is an ordinary one, so that is where a line can break.
    TotalsLabel->setText(QStringLiteral("除外した日：") + totals.join(QStringLiteral("&nbsp;&nbsp; ")));
    // The pointer goes to the value inside the optional and stays good until the next emplace.
    // FitDateColumn measures through the model, so it has to come after this.
    model_->SetBreakdown(&*breakdown_);
    FitDateColumn();
    for (QPushButton* button : {CopyButton, SaveButton, IcsButton}) button->setEnabled(true);
}

// The 日付 column as wide as its longest date: era dates differ in width
// from year to year and month to month, and a cut date looks like another.
// A long period is sampled evenly, with its first and last rows whole.
void BreakdownWindow::FitDateColumn()
{
    const QFontMetrics metrics(DayTable->font());
    int width = metrics.horizontalAdvance(model_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
    const int rows = model_->rowCount(QModelIndex());
    // Up to 3999 rows the step is 1 and every row is measured; a million rows give a step of 500
    // and 2000 samples.
    const int step = std::max(1, rows / 2000);
    const auto measure = [&](int row) {
        width = std::max(width, metrics.horizontalAdvance(model_->index(row, 0).data().toString()));
    };
    for (int row = 0; row < rows; row += step) measure(row);
    for (int row = std::max(0, rows - 400); row < rows; ++row) measure(row);
    // In a short table the three passes overlap, which does no harm as only the maximum is kept.
    // Ending with the top rows leaves the first page in the model's cache.
    for (int row = 0; row < std::min(rows, 400); ++row) measure(row);
    DayTable->setColumnWidth(0, std::max(100, width + 16));  // the cell's margins
}

void BreakdownWindow::CopyToClipboard()
{
    // The copy shortcut works apart from the button, so it can arrive while the button is disabled
    // and no breakdown exists.
    if (!breakdown_) return;
    QApplication::clipboard()->setText(BreakdownLines(*breakdown_, dateText_, QLatin1Char('\t')).join(QLatin1Char('\n')) +
                                       QLatin1Char('\n'));
}

QStringList BreakdownCsvLines(const DayBreakdown& breakdown, const DateText& dateText)
{
    QStringList lines = BreakdownLines(breakdown, dateText, QLatin1Char(','));
    // Each day's row ends with its era date too, for forms dated in 和暦;
    // the rows follow the header in the order of the days.
    qsizetype row = lines.indexOf(QStringLiteral("日付,曜日,理由"));
    // Without the exact header line there is no telling where the day rows start, so the lines go
    // out without the era column.
    if (row < 0) return lines;
    lines[row] += QStringLiteral(",和暦");
    breakdown.ForEach([&](const RemovedDay& removed) { lines[++row] += QLatin1Char(',') + EraDateText(removed.day, dateText); });
    return lines;
}

void BreakdownWindow::SaveAsCsv()
{
    if (!breakdown_) return;
    const auto name = AskFileName(this,
                                  {FileDialogMode::Save, QStringLiteral("内訳の保存"),
                                   {{QStringLiteral("csv ﾌｧｲﾙ(*.csv)"), QStringLiteral(".csv")}, AllFilesFilter()}},
                                  &csvFolder_);
    if (!name) return;
    // UTF-8 with a byte order mark, so that spreadsheets read the Japanese.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") +
                             (BreakdownCsvLines(*breakdown_, dateText_).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // Success is silent; only a failed write brings up a message.
    if (const auto error = WriteWholeFile(*name, bytes))
        CurrentPrompts().Error(this, Wording::CannotWrite(*name, *error));
}

void BreakdownWindow::SaveAsIcs()
{
    if (!breakdown_) return;
    // The period begins the day after the earlier date, so from 31 December 2024 to 10 January
    // 2025 both years are 2025.
    const int firstYear = DecodeDate(breakdown_->Earlier() + 1).year, lastYear = DecodeDate(breakdown_->Later()).year;
    if (const auto choice = AskIcsExport(this, DefaultIcsTitle(firstYear, lastYear))) SaveAsIcs(*choice);
}

void BreakdownWindow::SaveAsIcs(const IcsExportChoice& choice)
{
    // Two equal dates leave no day in the period, and Earlier() + 1 would lie after Later().
    if (!breakdown_ || breakdown_->Later() <= breakdown_->Earlier()) return;
    // Passes counted_, not the settings of a request that may be waiting, so the file matches the
    // table.
    SaveIcsFile(this, counted_, breakdown_->Earlier() + 1, breakdown_->Later(), choice, icsFolder_);
}
