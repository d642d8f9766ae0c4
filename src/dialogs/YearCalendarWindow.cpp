/*
 * Shows twelve months from a chosen start month as a grid of calendars with totals, and prints
 * them or saves them as PDF or iCalendar. Redraw is the centre: it builds sheet_ from the settings
 * and the fields and hands each month to its grid, and printing and PDF start from that same
 * sheet_. Changes to the settings, holiday data or date display come in through SettingsChanged,
 * which only marks a hidden window stale; showEvent then redraws it. iCalendar saving works from
 * the settings and a date range instead.
 */
#include "YearCalendarWindow.h"

#include "IcsExport.h"
#include "files/IcsDays.h"

#include "DayInF.h"
#include "widgets/AccessibleName.h"
#include "widgets/DateDisplay.h"
#include "widgets/DialogFrame.h"
#include "widgets/MonthGrid.h"
#include "widgets/FileNames.h"
#include "widgets/Prompts.h"
#include "widgets/Today.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString StartMonthKey = QStringLiteral("YearCalendar/startMonth");
const QString MondayFirstKey = QStringLiteral("YearCalendar/mondayFirst");

QString StartMonthText(int month)
{
    if (month == 1) return QStringLiteral("1月（暦年）");
    if (month == 4) return QStringLiteral("4月（年度）");
    return QStringLiteral("%1月").arg(month);
}

}  // namespace

YearCalendarWindow::YearCalendarWindow(const SettingsDocument& document, TDayInputForm& entry, QWidget* parent)
    : QDialog(parent), settings_(document.Settings()), entry_(entry)
{
    setObjectName(QStringLiteral("YearCalendarWindow"));
    connect(&document, &SettingsDocument::Changed, this, [this](SettingsDocument::Parts parts) {
        using Part = SettingsDocument::Part;
        if (parts & (Part::Flags | Part::Dates | Part::HolidayData)) SettingsChanged();
    });
    setWindowTitle(QStringLiteral("年間カレンダー"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    installEventFilter(new EnterPressesFocusedButton(this));
    setFont(GothicFont(12));

    YearBox = new QSpinBox(this);
    YearBox->setObjectName(QStringLiteral("YearBox"));
    // Starts with the limit for a start month other than January; Redraw raises it to 9999 when
    // the year starts in January.
    YearBox->setRange(1, 9998);
    YearBox->setSuffix(QStringLiteral("年"));
    YearBox->setToolTip(QStringLiteral("PageUp／PageDown で前後の年"));
    SetAccessibleName(YearBox, QStringLiteral("表示する年"), YearBox->toolTip());
    StartMonthBox = new QComboBox(this);
    StartMonthBox->setObjectName(QStringLiteral("StartMonthBox"));
    for (int month = 1; month <= 12; ++month) StartMonthBox->addItem(StartMonthText(month), month);
    MondayFirstBox = new QCheckBox(QStringLiteral("月曜始まり"), this);
    MondayFirstBox->setObjectName(QStringLiteral("MondayFirstBox"));
    TitleEdit = new QLineEdit(this);
    TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
    TitleEdit->setToolTip(QStringLiteral("印刷とPDFの見出し"));
    SetAccessibleName(TitleEdit, QStringLiteral("見出し"), TitleEdit->toolTip());

    const QSettings remembered;
    // The month is stored as 1 to 12 while the box index runs from 0: 4 gives index 3. A missing
    // value counts as January, and one out of range is clamped, 20 giving December. Read before
    // the signals are connected, so restoring neither saves nor redraws.
    StartMonthBox->setCurrentIndex(std::clamp(remembered.value(StartMonthKey, 1).toInt(), 1, 12) - 1);
    MondayFirstBox->setChecked(remembered.value(MondayFirstKey, false).toBool());

    auto* top = new QHBoxLayout;
    top->addWidget(YearBox);
    top->addWidget(new QLabel(QStringLiteral("開始月"), this));
    top->addWidget(StartMonthBox);
    top->addWidget(MondayFirstBox);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("見出し"), this));
    top->addWidget(TitleEdit, 1);

    auto* months = new QGridLayout;
    months->setHorizontalSpacing(14);
    months->setVerticalSpacing(6);
    for (int i = 0; i < 12; ++i) {
        grids_[std::size_t(i)] = new MonthGrid(this);
        connect(grids_[std::size_t(i)], &MonthGrid::DayDoubleClicked, this, &YearCalendarWindow::ToggleDay);
        connect(grids_[std::size_t(i)], &MonthGrid::DayOutsideChosen, this, &YearCalendarWindow::FocusDay);
        monthTotals_[std::size_t(i)] = new QLabel(this);
        monthTotals_[std::size_t(i)]->setObjectName(QStringLiteral("MonthTotals%1").arg(i + 1));
        monthTotals_[std::size_t(i)]->setAlignment(Qt::AlignHCenter);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(grids_[std::size_t(i)], 1);
        cell->addWidget(monthTotals_[std::size_t(i)]);
        // Four months to a row: the sixth, i = 5, lands in row 1, column 1, both counted from 0.
        months->addLayout(cell, i / 4, i % 4);
    }

    TotalsLabel = new QLabel(this);
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));
    TotalsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = TotalsLabel->font();
    bold.setBold(true);
    TotalsLabel->setFont(bold);
    ReasonsLabel = new QLabel(this);
    ReasonsLabel->setObjectName(QStringLiteral("ReasonsLabel"));
    ReasonsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    PrintButton = new QPushButton(QStringLiteral("印刷(&P)..."), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PdfButton = new QPushButton(QStringLiteral("PDF保存(&D)..."), this);
    PdfButton->setObjectName(QStringLiteral("PdfButton"));
    IcsButton = new QPushButton(QStringLiteral("iCalendar保存(&I)..."), this);
    IcsButton->setObjectName(QStringLiteral("IcsButton"));
    CloseButton = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // A push button in a QDialog is autoDefault unless told otherwise, and Enter in a field such
    // as the title could then press one.
    for (QPushButton* button : {PrintButton, PdfButton, IcsButton, CloseButton}) button->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    auto* totals = new QVBoxLayout;
    totals->addWidget(TotalsLabel);
    totals->addWidget(ReasonsLabel);
    bottom->addLayout(totals, 1);
    bottom->addWidget(PrintButton);
    bottom->addWidget(PdfButton);
    bottom->addWidget(IcsButton);
    bottom->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(months, 1);
    layout->addLayout(bottom);
    resize(760, 600);

    // Set before valueChanged is connected, so this does not call Redraw while the window is still
    // being built.
    YearBox->setValue(DecodeDate(Today()).year);
    connect(YearBox, &QSpinBox::valueChanged, this, &YearCalendarWindow::Redraw);
    connect(StartMonthBox, &QComboBox::currentIndexChanged, this, [this] {
        Remember();
        Redraw();
    });
    connect(MondayFirstBox, &QCheckBox::toggled, this, [this] {
        Remember();
        Redraw();
    });
    connect(PrintButton, &QPushButton::clicked, this, &YearCalendarWindow::Print);
    connect(PdfButton, &QPushButton::clicked, this, &YearCalendarWindow::SaveAsPdf);
    // SaveAsIcs is overloaded; the empty list picks the one that asks first.
    connect(IcsButton, &QPushButton::clicked, this, qOverload<>(&YearCalendarWindow::SaveAsIcs));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(&DateDisplay::Instance(), &DateDisplay::Changed, this, &YearCalendarWindow::SettingsChanged);
    // Page Up/Down turn the year wherever the focus is: the year box would
    // step by ten and the month box change the month otherwise.
    installEventFilter(this);
    // Must come after the last child is made, since findChildren sees only those that exist; it
    // also reaches nested ones such as the line edit inside the year box.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool YearCalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->key() == Qt::Key_PageUp ? -1 : key->key() == Qt::Key_PageDown ? 1 : 0;
        // With Ctrl, Shift or another modifier the key goes on to the focused widget.
        if (step != 0 && key->modifiers() == Qt::NoModifier) {
            // A key can arrive first as ShortcutOverride and then as KeyPress. Accepting the first
            // keeps a shortcut from taking it; only the second turns the year, so one press moves
            // one year.
            if (event->type() == QEvent::KeyPress) YearBox->setValue(YearBox->value() + step);
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void YearCalendarWindow::ShowYear(int year)
{
    // setValue emits nothing when the value stays the same, so that case needs its own Redraw;
    // otherwise the signal already causes it.
    const bool same = YearBox->value() == year;
    YearBox->setValue(year);
    if (same) Redraw();
}

void YearCalendarWindow::SettingsChanged()
{
    stale_ = true;
    if (isVisible()) Redraw();
}

void YearCalendarWindow::showEvent(QShowEvent* event)
{
    if (stale_) Redraw();
    // The first time beside the main window, so that both can be seen.
    if (!placed_ && parentWidget()) {
        // Set once and kept: later shows do not place the window again, so it stays where the user
        // moved it.
        placed_ = true;
        // The frame, title bar included, on the screen: on a 1366x768 one
        // the bottom row of buttons too.
        PlaceBeside(*this, *parentWidget()->window());
    }
    QDialog::showEvent(event);
}

QString YearCalendarWindow::Title() const
{
    // isModified is true only after editing by the user, as setText clears it. A title the user
    // emptied also gives way to the default.
    return TitleEdit->isModified() && !TitleEdit->text().isEmpty()
               ? TitleEdit->text()
               : DefaultCalendarTitle(YearBox->value(), StartMonthBox->currentIndex() + 1, DateDisplay::Instance().EraDates());
}

void YearCalendarWindow::Redraw()
{
    stale_ = false;
    const int startMonth = StartMonthBox->currentIndex() + 1;
    // The twelve months end in 9999 at the latest.
    YearBox->setMaximum(startMonth == 1 ? 9999 : 9998);
    // Lowering the maximum while the box shows 9999 sets it to 9998 and runs a nested Redraw
    // through valueChanged. The year is therefore read only from here on.
    const bool eraDates = DateDisplay::Instance().EraDates();
    // Keeps the default in step with year, start month and era display until the user types a
    // title; setText leaves the field unmodified.
    if (!TitleEdit->isModified()) TitleEdit->setText(DefaultCalendarTitle(YearBox->value(), startMonth, eraDates));
    sheet_ = MakeYearSheet(settings_, YearBox->value(), startMonth, MondayFirstBox->isChecked(), Title());
    // MakeYearSheet is not given the date style, so it is set on each month here, before the grids
    // take them.
    for (MonthSheet& month : sheet_.months) month.eraDates = eraDates;
    const DaySerial today = Today();
    for (int i = 0; i < 12; ++i) {
        const MonthSheet& month = sheet_.months[std::size_t(i)];
        grids_[std::size_t(i)]->SetSheet(month, today);
        monthTotals_[std::size_t(i)]->setText(MonthTotalsText(month.totals));
    }
    TotalsLabel->setText(YearTotalsText(sheet_.totals.total));
    ReasonsLabel->setText(QStringLiteral("内訳：") + ReasonTotalsText(sheet_.totals.total));
}

void YearCalendarWindow::Remember() const
{
    QSettings remembered;
    remembered.setValue(StartMonthKey, StartMonthBox->currentIndex() + 1);
    remembered.setValue(MondayFirstKey, MondayFirstBox->isChecked());
}

void YearCalendarWindow::ToggleDay(DaySerial day) { entry_.ToggleDay(day, this); }

// The arrow keys go on from a month's edge into the month shown beside it.
void YearCalendarWindow::FocusDay(DaySerial day)
{
    for (MonthGrid* grid : grids_) {
        const MonthSheet& month = grid->Sheet();
        // A day outside the twelve months fits no grid, and the focus stays where it was.
        if (month.days.empty() || day < month.days.front().day || day > month.days.back().day) continue;
        grid->SetCurrentDay(day);
        grid->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void YearCalendarWindow::PrintOn(QPrinter& printer) const
{
    QPainter painter(&printer);
    // Typing a title causes no Redraw, so sheet_ may hold an older one; the copy gets the present
    // title and sheet_ stays as it is.
    YearSheet sheet = sheet_;
    sheet.title = Title();
    // Width and height are those of the printable area in device pixels, read here after the print
    // dialog, where paper and margins may have changed.
    PaintYearPage(painter, QRectF(QPointF(), QSizeF(printer.width(), printer.height())), sheet);
}

void YearCalendarWindow::SetUpPrinter(QPrinter& printer) const
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(8, 8, 8, 8)));
    printer.setDocName(Title());
}

void YearCalendarWindow::Print()
{
    // Without a printer the print dialog has nothing to offer: say so, and
    // offer the PDF instead.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (CurrentPrompts().Question(this, QStringLiteral("プリンターがインストールされていません。\nPDFに保存しますか？"),
                                      QStringLiteral("印刷")))
            SaveAsPdf();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog opens, so that it starts from A4 landscape and the user's own choices
    // there are not overwritten.
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    KeepInFrontOfTheProgram(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintOn(printer);
}

void YearCalendarWindow::SaveAsPdf()
{
    const auto name = AskFileName(this,
                                  {FileDialogMode::Save, QStringLiteral("PDF保存"),
                                   {{QStringLiteral("PDF ﾌｧｲﾙ(*.pdf)"), QStringLiteral(".pdf")}, AllFilesFilter()}},
                                  &pdfFolder_);
    if (!name) return;
    // The title is renewed on a copy for the same reason as in PrintOn.
    YearSheet sheet = sheet_;
    sheet.title = Title();
    if (const auto error = WriteYearCalendarPdf(*name, sheet)) CurrentPrompts().Error(this, Wording::CannotWrite(*name, *error));
}

void YearCalendarWindow::SaveAsIcs()
{
    const int year = YearBox->value(), startMonth = StartMonthBox->currentIndex() + 1;
    // The default title takes the first and last year shown: 2024 from April gives 2024 and 2025,
    // from January 2024 twice.
    if (const auto choice = AskIcsExport(this, DefaultIcsTitle(year, startMonth == 1 ? year : year + 1))) SaveAsIcs(*choice);
}

void YearCalendarWindow::SaveAsIcs(const IcsExportChoice& choice)
{
    const int year = YearBox->value(), startMonth = StartMonthBox->currentIndex() + 1;
    const DaySerial first = EncodeDate(year, startMonth, 1);
    // The range ends the day before the same month a year on: 2024 from April runs from 1 April
    // 2024 to 31 March 2025. Redraw allows 9999 only with a January start, so its end is written
    // out, avoiding the year 10000.
    const DaySerial last = (year == 9999 ? EncodeDate(9999, 12, 31) : EncodeDate(year + 1, startMonth, 1) - 1);
    SaveIcsFile(this, settings_, first, last, choice, icsFolder_);
}
