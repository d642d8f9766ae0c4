#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;
class QToolBar;

// One entry of the help's contents: its title and its page.
struct HelpTopic {
    QString title;
    QString page;  // "settings.html"
};

// The contents of the pages compiled into the program, in the order of the
// contents file that the compiled help uses too.
QList<HelpTopic> HelpContents();

// The help window: the program's own pages, compiled into it, so that help
// opens on every install, with no viewer, browser or file beside it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("ゼンダリ ヘルプ");

    explicit HelpWindow(QWidget* parent = nullptr);

    // A page and, after '#', a place on it: "settings.html#weekdays".
    void ShowPage(const QString& page);
    // The page shown, with its place when it was opened at one.
    QString CurrentPage() const;

    // Finds the text from the cursor on, round the end of the page; false
    // when the page does not hold it.
    bool Find(const QString& text, bool backward = false);
    void ShowFindBar();

    QToolBar* ToolBar;
    QAction* BackAction;
    QAction* ForwardAction;
    QAction* HomeAction;
    QListWidget* ContentsList;
    QTextBrowser* Browser;
    QWidget* FindBar;
    QLineEdit* FindField;
    QLabel* FindStatus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowPage(const QUrl& source);
    void FindFromField(bool backward);
};

// The page that explains a window of the program: by the window's name,
// else by its owner's, up to the main window's.
QString HelpPageFor(const QWidget* window);

// Opens the help window on `page`, in front, beside `asker` where there is
// room; the one help window of the program, made on first use.
HelpWindow* ShowHelpPage(const QString& page, QWidget* asker);
// The help window when it has been made, else nothing.
HelpWindow* ExistingHelpWindow();

// F1 in any window of the program opens the page for that window.
void InstallHelpKey();
