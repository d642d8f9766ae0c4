/*
 * Shows the built-in help pages in a single window with contents, history and text search, and
 * opens the page that suits the window where F1 was pressed. HelpKey, a filter on the whole
 * application, asks HelpPageFor for the page and hands it to ShowHelpPage, which makes or reuses
 * the window held by TheHelpWindow. Inside the window, page changes run through the browser's
 * source: ShowPage sets it, and sourceChanged leads to FollowPage, which marks the matching row of
 * the contents.
 */
#include "HelpWindow.h"

#include "widgets/AccessibleName.h"
#include "widgets/Fonts.h"
#include "widgets/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Page names elsewhere are relative to this root: ShowPage puts it in front, CurrentPage and
// FollowPage take it off.
const QString PagesRoot = QStringLiteral("qrc:/help/");
const QString FirstPage = QStringLiteral("index.html");

// The page for each window, by the window's name.
const std::pair<const char*, const char*> WindowPages[] = {
    {"Mainform", "index.html"},
    {"iSetForm", "settings.html#weekdays"},
    {"kSetForm", "settings.html#dates"},
    {"DayInputForm", "settings.html#date-entry"},
    {"BreakdownWindow", "breakdown.html"},
    {"DateAfterForm", "date-after.html"},
    {"ClosureDialog", "closures.html"},
    {"YearCalendarWindow", "year-calendar.html"},
    {"AboutBox", "index.html"},
    // Dialogs opened from another window: their own page, not their owner's.
    {"HolidayDataDialog", "holidays.html#update"},
    {"IcsImportDialog", "icalendar.html#import"},
    {"IcsExportDialog", "icalendar.html#export"},
};

// The one holder of the help window. The QPointer turns null when the window is destroyed, so the
// next ShowHelpPage makes a new one instead of using a dead pointer.
QPointer<HelpWindow>& TheHelpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// The page part of a link, without the place on it.
QString PageOf(const QString& page) { return page.section(QLatin1Char('#'), 0, 0); }

}  // namespace

// Picks the topics out of the contents file by pattern, not by parsing it. An entry counts only
// when its Name parameter is directly followed by its Local parameter, so a heading without a page
// is skipped. The list is empty when the file can't be opened.
QList<HelpTopic> HelpContents()
{
    QFile file(QStringLiteral(":/help/zendaly.hhc"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression entry(
        QStringLiteral(R"re(<param\s+name="Name"\s+value="([^"]*)"\s*>\s*<param\s+name="Local"\s+value="([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QList<HelpTopic> topics;
    for (const auto& match : entry.globalMatch(QString::fromUtf8(file.readAll())))
        topics.append({match.captured(1), match.captured(2)});
    return topics;
}

// Builds the widgets, then the connections, and shows the first page last, so that this first load
// already reaches FollowPage and the history buttons.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(Caption);
    setFont(GothicFont(12));
    resize(680, 520);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("HelpToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BackAction = ToolBar->addAction(QStringLiteral("← 戻る"));
    BackAction->setObjectName(QStringLiteral("BackAction"));
    BackAction->setShortcut(QKeySequence::Back);
    BackAction->setToolTip(QStringLiteral("前のページに戻ります（Alt+←）"));
    ForwardAction = ToolBar->addAction(QStringLiteral("進む →"));
    ForwardAction->setObjectName(QStringLiteral("ForwardAction"));
    ForwardAction->setShortcut(QKeySequence::Forward);
    ForwardAction->setToolTip(QStringLiteral("次のページに進みます（Alt+→）"));
    HomeAction = ToolBar->addAction(QStringLiteral("はじめに"));
    HomeAction->setObjectName(QStringLiteral("HomeAction"));
    auto* findAction = ToolBar->addAction(QStringLiteral("検索"));
    findAction->setObjectName(QStringLiteral("FindAction"));
    findAction->setShortcut(QKeySequence::Find);
    findAction->setToolTip(QStringLiteral("このページの中を検索します（Ctrl+F）"));
    // The shortcuts work while this window is active, whichever of its children has the focus.
    for (QAction* action : ToolBar->actions()) action->setShortcutContext(Qt::WindowShortcut);

    ContentsList = new QListWidget(this);
    ContentsList->setObjectName(QStringLiteral("ContentsList"));
    SetAccessibleName(ContentsList, QStringLiteral("目次"));
    for (const HelpTopic& topic : HelpContents()) {
        auto* item = new QListWidgetItem(topic.title, ContentsList);
        // The page travels with the row: the click handlers and FollowPage read it back from here,
        // so the title can change freely.
        item->setData(Qt::UserRole, topic.page);
    }
    // Measured from the widest title, so it must come after the rows are filled in.
    ContentsList->setMinimumWidth(ContentsList->sizeHintForColumn(0) + 24);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links with a scheme other than qrc or file go to the desktop's own handler and leave the
    // page shown here alone.
    Browser->setOpenExternalLinks(true);
    SetAccessibleName(Browser, QStringLiteral("ヘルプのページ"));
    // The font and the style sheet are set before any page loads: a document applies its default
    // style sheet as HTML is read in, not to text it already holds.
    Browser->document()->setDefaultFont(GothicFont(14));
    // The pages' style sheet in the longhand properties that Qt's rich text
    // reads: the tables' rules and headings.
    Browser->document()->setDefaultStyleSheet(QStringLiteral(
        "table { border-collapse: collapse; border-width: 1px; border-style: solid; border-color: #bbbbbb; }"
        "th, td { border-width: 1px; border-style: solid; border-color: #bbbbbb; padding: 3px 6px; }"
        "th { background-color: #eef2f8; font-weight: bold; }"
        "code, kbd { font-family: monospace; background-color: #f4f4f4; }"));

    FindBar = new QWidget(this);
    FindBar->setObjectName(QStringLiteral("FindBar"));
    auto* findLabel = new QLabel(QStringLiteral("検索:"), FindBar);
    FindField = new QLineEdit(FindBar);
    FindField->setObjectName(QStringLiteral("FindField"));
    SetAccessibleName(FindField, QStringLiteral("検索する文字"));
    findLabel->setBuddy(FindField);
    auto* next = new QPushButton(QStringLiteral("次へ"), FindBar);
    next->setObjectName(QStringLiteral("FindNextButton"));
    auto* previous = new QPushButton(QStringLiteral("前へ"), FindBar);
    previous->setObjectName(QStringLiteral("FindPreviousButton"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), FindBar);
    close->setObjectName(QStringLiteral("FindCloseButton"));
    for (QPushButton* button : {next, previous, close}) button->setAutoDefault(false);
    FindStatus = new QLabel(FindBar);
    FindStatus->setObjectName(QStringLiteral("FindStatus"));
    auto* findLayout = new QHBoxLayout(FindBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    findLayout->addWidget(findLabel);
    findLayout->addWidget(FindField, 1);
    findLayout->addWidget(next);
    findLayout->addWidget(previous);
    findLayout->addWidget(FindStatus);
    findLayout->addWidget(close);
    FindBar->hide();

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("HelpSplitter"));
    splitter->addWidget(ContentsList);
    splitter->addWidget(Browser);
    // Extra width goes to the page when the window grows; the contents keep theirs.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    // The contents start at their minimum and the page takes the rest: a minimum of 180 in the
    // window's 680 leaves 500.
    splitter->setSizes({ContentsList->minimumWidth(), width() - ContentsList->minimumWidth()});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(FindBar);

    // There is no history to move in yet. From here on the browser's two signals switch the
    // buttons.
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(BackAction, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(HomeAction, &QAction::triggered, this, [this] { ShowPage(FirstPage); });
    connect(findAction, &QAction::triggered, this, &HelpWindow::ShowFindBar);
    connect(Browser, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowPage);
    connect(ContentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    // A click on the row that is already current raises no currentItemChanged, so it needs this
    // handler: it leads from settings.html#dates back to the top of settings.html.
    connect(ContentsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
    // The arrow keys open the page they move to, as a help viewer's contents
    // do; a row set to follow the page shown opens nothing again, so the
    // place within the page stays.
    connect(ContentsList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The signal comes with null when the list is left without a current row.
        if (!item) return;
        const QString page = item->data(Qt::UserRole).toString();
        if (PageOf(CurrentPage()) != page) ShowPage(page);
    });
    connect(FindField, &QLineEdit::textEdited, this, [this] {
        // Typing searches again from the top of what is selected.
        QTextCursor cursor = Browser->textCursor();
        // Moving to the start of the selection also drops it. With "ho" found and selected, typing
        // "l" must test the same place for "hol"; a search from the end of the selection would
        // pass over it.
        cursor.setPosition(cursor.selectionStart());
        Browser->setTextCursor(cursor);
        FindFromField(false);
    });
    connect(FindField, &QLineEdit::returnPressed, this, [this] {
        // returnPressed carries no modifiers, so they are read from the application: Shift+Enter
        // searches backward.
        FindFromField(QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(next, &QPushButton::clicked, this, [this] { FindFromField(false); });
    connect(previous, &QPushButton::clicked, this, [this] { FindFromField(true); });
    connect(close, &QPushButton::clicked, this, [this] {
        FindBar->hide();
        Browser->setFocus();
    });
    // These two keys search from anywhere in the window, without the focus in the field. While the
    // bar is hidden they only open it.
    auto* findNext = new QShortcut(QKeySequence::FindNext, this);
    connect(findNext, &QShortcut::activated, this, [this] { FindFromField(false); });
    auto* findPrevious = new QShortcut(QKeySequence::FindPrevious, this);
    connect(findPrevious, &QShortcut::activated, this, [this] { FindFromField(true); });
    // Lets eventFilter see Escape before the field does.
    FindField->installEventFilter(this);

    ShowPage(FirstPage);
}

// Takes a page with or without a place on it. Nothing here touches the contents; the change of
// source does that through FollowPage.
void HelpWindow::ShowPage(const QString& page)
{
    Browser->setSource(QUrl(PagesRoot + page));
}

QString HelpWindow::CurrentPage() const
{
    const QString source = Browser->source().toString();
    // A source outside the help pages is returned whole. HelpPageFor relies on the place being
    // kept after '#'.
    return source.startsWith(PagesRoot) ? source.mid(PagesRoot.size()) : source;
}

void HelpWindow::FollowPage(const QUrl& source)
{
    // The new source, which the browser reports before its history has it.
    const QString shown = source.toString();
    // The place is dropped because the rows are compared by page: settings.html#dates looks for
    // the row of settings.html.
    const QString page = PageOf(shown.startsWith(PagesRoot) ? shown.mid(PagesRoot.size()) : shown);
    for (int row = 0; row < ContentsList->count(); ++row) {
        if (ContentsList->item(row)->data(Qt::UserRole).toString() == page) {
            ContentsList->setCurrentRow(row);
            return;
        }
    }
    // The page has no row of its own, so none is highlighted. The current row remains, and the
    // arrow keys go on from it.
    ContentsList->clearSelection();
}

// Searches from the cursor to the end of the page in the given direction, then once more from the
// opposite end. A match becomes the selection, so calling again with the same text moves on to the
// next one. Empty text is never found.
bool HelpWindow::Find(const QString& text, bool backward)
{
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (Browser->find(text, flags)) return true;
    // Round the end of the page, once.
    const QTextCursor kept = Browser->textCursor();
    QTextCursor cursor(Browser->document());
    // Forward searches restart at the top, backward ones at the bottom. After the last match on a
    // page, a forward search thus arrives at the first.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    Browser->setTextCursor(cursor);
    if (Browser->find(text, flags)) return true;
    // Without this a failed search would leave the reader at an end of the page and lose the
    // selection.
    Browser->setTextCursor(kept);
    return false;
}

// The one way from the field, the buttons and the keys into Find; it also shows the outcome in the
// bar.
void HelpWindow::FindFromField(bool backward)
{
    // With the bar hidden the user can't see what would be searched for, so the first press just
    // opens it with the old text selected.
    if (!FindBar->isVisible()) {
        ShowFindBar();
        return;
    }
    const QString text = FindField->text();
    // An empty field counts as found, although Find says false for it, so clearing the field also
    // clears the message and the red background.
    const bool found = text.isEmpty() || Find(text, backward);
    FindStatus->setText(found ? QString() : QStringLiteral("見つかりません"));
    QPalette palette = FindField->palette();
    // The normal colour comes from the application's palette, not a fixed white, so it fits dark
    // themes too.
    palette.setColor(QPalette::Base, found ? QApplication::palette().color(QPalette::Base) : QColor(0xff, 0xd8, 0xd8));
    FindField->setPalette(palette);
}

void HelpWindow::ShowFindBar()
{
    FindBar->show();
    FindField->setFocus(Qt::ShortcutFocusReason);
    // Typing then replaces the previous search text, while Enter repeats it.
    FindField->selectAll();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the search field closes the bar and returns the focus to the page. Returning true
    // ends the key's handling there.
    if (watched == FindField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FindBar->hide();
        Browser->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Walks from the window up through its owners and takes the first that has a page. A message box
// shown over DayInputForm gives messages.html, since its type is tested before the walk goes on,
// while a dialog with no entry there gives settings.html#date-entry. Null, or a chain without a
// match, gives the first page.
QString HelpPageFor(const QWidget* window)
{
    // The parent of a window may be a widget inside another window, hence the window() at each
    // step.
    for (const QWidget* w = window ? window->window() : nullptr; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (qobject_cast<const QMessageBox*>(w)) return QStringLiteral("messages.html");
        if (qobject_cast<const QFileDialog*>(w)) return QStringLiteral("files.html");
        if (qobject_cast<const HelpWindow*>(w)) return static_cast<const HelpWindow*>(w)->CurrentPage();
        // Matched by object name, so a window renamed in its constructor needs its entry in
        // WindowPages changed as well.
        for (const auto& [name, page] : WindowPages)
            if (w->objectName() == QLatin1String(name)) return QString::fromLatin1(page);
    }
    return FirstPage;
}

HelpWindow* ShowHelpPage(const QString& page, QWidget* asker)
{
    QPointer<HelpWindow>& help = TheHelpWindow();
    // Taken before the window may be made or shown. A visible help window stays where the user put
    // it; a new or hidden one is placed beside the asker.
    const bool placed = help && help->isVisible();
    if (!help) {
        // No owner, so that no dialog of the program, modal or not, keeps
        // the pages from taking input; it goes with the program's main window.
        help = new HelpWindow;
        // 終了 and closing the main window end the program with the help open.
        help->setAttribute(Qt::WA_QuitOnClose, false);
        if (asker) {
            // Climbs to the topmost owner, because the asker may be a dialog that is destroyed
            // long before the main window.
            QWidget* main = asker->window();
            while (main->parentWidget()) main = main->parentWidget()->window();
            // The help window is the connection's context, so the connection ends with it if it
            // goes first.
            QObject::connect(main, &QObject::destroyed, help.data(), [] { delete TheHelpWindow().data(); });
        }
    }
    help->ShowPage(page);
    if (!placed && asker) PlaceBeside(*help, *asker->window());
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

HelpWindow* ExistingHelpWindow() { return TheHelpWindow(); }

namespace {

// Sits on the application and therefore sees the events of its objects, not of one window; it must
// let through whatever isn't a plain F1.
class HelpKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Key events also pass through window objects that aren't widgets. Skipping those avoids
        // answering one press twice and makes the cast to QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Within the help window F1 shows its contents; elsewhere the page for the window.
        if (qobject_cast<HelpWindow*>(widget->window()))
            static_cast<HelpWindow*>(widget->window())->ShowPage(FirstPage);
        else
            ShowHelpPage(HelpPageFor(widget), widget->window());
        // Stops the key here. Otherwise it would be offered to the parent widgets, each time
        // through this filter again.
        return true;
    }
};

}  // namespace

// Needs the application object to exist. Further calls do nothing while the filter lives; it
// belongs to the application and goes with it, which clears the pointer.
void InstallHelpKey()
{
    static QPointer<HelpKey> installed;
    if (installed) return;
    installed = new HelpKey(qApp);
    qApp->installEventFilter(installed);
}
