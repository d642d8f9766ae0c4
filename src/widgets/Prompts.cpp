#include "Prompts.h"

#include "DialogFrame.h"
#include "platform/Platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeDatabase>
#include <QProcess>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// A box or file dialog in front of every window of the program (the dialogs
// stay on top, so it must too), centred on the window it concerns once its
// size is known.
template <typename Dialog>
class InFront : public Dialog {
public:
    template <typename... Args>
    explicit InFront(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
        this->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);
        if (const QWidget* owner = this->parentWidget()) CentreOn(*this, *owner->window());
    }
};

// A box wide enough for the window manager to show its whole caption
// beside its frame's buttons: a short text makes a narrow box otherwise.
void MakeRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int captionWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
    const int width = std::max(CaptionRoomPixels, captionWidth * 3 / 2 + 200);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    InFront<QMessageBox> box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    MakeRoomForCaption(box);
    return box.exec();
}

// Each column of the file list as wide as what it shows: sizes in bytes,
// kilobytes or megabytes, type names such as "フォルダー", dates with times.
void ShowColumnsWhole(QFileDialog& dialog)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) return;
    const QFontMetrics metrics(tree->font());
    const QLocale locale = dialog.locale();
    const auto widest = [&metrics](const QStringList& texts) {
        int width = 0;
        for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text));
        return width + 24;  // the cell's margins and the sort arrow
    };
    const QDateTime lateDate(QDate(2026, 12, 28), QTime(23, 58));
    const std::array<int, 3> widths = {
        widest({locale.formattedDataSize(1023), locale.formattedDataSize(1023 * 1024 - 1),
                locale.formattedDataSize(qint64(1023) * 1024 * 1024 - 1), tree->model()->headerData(1, Qt::Horizontal).toString()}),
        widest({QFileDialog::tr("Folder"), QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
                QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(QStringLiteral("khl")),
                QStringLiteral("%1 ファイル").arg(QStringLiteral("csv")), tree->model()->headerData(2, Qt::Horizontal).toString()}),
        widest({locale.toString(lateDate, QLocale::ShortFormat), tree->model()->headerData(3, Qt::Horizontal).toString()}),
    };
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 3 && column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, widths[column - 1]);
    }
    // The type names come from the desktop's file types: widen to the ones
    // shown once a folder has been read.
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree, model, widths](const QString& path) {
            const QModelIndex folder = model->index(path);
            const QFontMetrics metrics(tree->font());
            const int rows = std::min(model->rowCount(folder), 2000);  // a huge folder: its first rows tell
            for (int column = 1; column <= 3; ++column) {
                int width = std::max(widths[column - 1], tree->header()->sectionSize(column));
                for (int row = 0; row < rows; ++row)
                    width = std::max(width, metrics.horizontalAdvance(model->index(row, column, folder).data().toString()) + 24);
                tree->header()->resizeSection(column, width);
            }
        });
    }
}

class DialogPrompts : public Prompts {
public:
    void Warning(QWidget* parent, const QString& text, const QString& caption) override
    {
        ShowBox(parent, QMessageBox::Warning, caption, text, QMessageBox::Ok);
    }

    bool Question(QWidget* parent, const QString& text, const QString& caption) override
    {
        return ShowBox(parent, QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes) == QMessageBox::Yes;
    }

    bool ReplaceQuestion(QWidget* parent, const QString& text, const QString& caption) override
    {
        InFront<QMessageBox> box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setDefaultButton(QMessageBox::No);
        MakeRoomForCaption(box);
        return box.exec() == QMessageBox::Yes;
    }

    Answer Ask(QWidget* parent, const QString& text, const QString& caption) override
    {
        InFront<QMessageBox> box(QMessageBox::Question, caption, text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        // The program speaks Japanese whatever the desktop's language.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() == box.button(QMessageBox::Yes)) return Answer::Yes;
        if (box.clickedButton() == box.button(QMessageBox::No)) return Answer::No;
        return Answer::Cancel;  // キャンセル, Escape or the close box
    }

    void Information(QWidget* parent, const QString& text) override
    {
        ShowBox(parent, QMessageBox::NoIcon, ApplicationTitle, text, QMessageBox::Ok);
    }

    void Error(QWidget* parent, const QString& text) override
    {
        ShowBox(parent, QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok);
    }

    std::optional<FileChoice> ChooseFile(QWidget* parent, FileDialogMode mode, const QString& title,
                                         const QStringList& filters, const QString& folder) override
    {
        InFront<QFileDialog> dialog(parent, title, folder);
#ifdef Q_OS_WIN
        // Windows' own dialog, with the user's places (Desktop, Downloads,
        // OneDrive); modal to the window that asks, in the system's language.
#else
        // Qt's own dialog, so that it can be kept in front and speaks the program's language.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Room for the places' Japanese names and every column of the files.
        dialog.resize(std::max(dialog.width(), 780), dialog.height());
        if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
            splitter->setSizes({150, dialog.width() - 150});
        ShowColumnsWhole(dialog);
#endif
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // A typed name that does not exist is the caller's to report, and no
        // extension is added behind the user's back. Replacing an existing
        // file is asked about (in the Japanese of Qt's catalogue): one
        // misclick on a file in the list must not destroy it.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return FileChoice{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
    }

    bool OpenDocument(const QString& path) override
    {
        if (const auto opened = OpenWithSystemHelpViewer(path)) return *opened;
        // The desktop reports success as soon as its opener has started, so
        // ask first whether any application takes this kind of file.
        const QString type = QMimeDatabase().mimeTypeForFile(path).name();
        if (HasApplicationFor(type) && OpenWithDesktop(path)) return true;
        // A desktop without its opener (xdg-utils) can still have a browser.
        return type == QLatin1String("text/html") && StartBrowser(path);
    }

private:
    static bool HasApplicationFor(const QString& mimeType)
    {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
        if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit)
            return true;  // no way to ask: let the desktop try
        return !query.readAllStandardOutput().trimmed().isEmpty();
    }

    // Starts a launcher and tells whether it failed: one that finds nothing
    // to start ends at once with an error, one that works keeps running or
    // ends well. A launcher still running is left to run on its own.
    static bool Launched(const QString& program, const QStringList& arguments)
    {
        auto* launcher = new QProcess;
        launcher->setProgram(program);
        launcher->setArguments(arguments);
        launcher->setStandardOutputFile(QProcess::nullDevice());
        launcher->start();
        if (!launcher->waitForStarted(3000)) {
            delete launcher;
            return false;
        }
        if (launcher->waitForFinished(1500)) {
            const bool started = launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0;
            delete launcher;
            return started;
        }
        QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
        return true;
    }

    static bool OpenWithDesktop(const QString& path)
    {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return Launched(opener, {QUrl::fromLocalFile(path).toString()});
    }

    static bool StartBrowser(const QString& path)
    {
        QStringList candidates = qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        candidates << QStringLiteral("sensible-browser") << QStringLiteral("x-www-browser") << QStringLiteral("firefox-esr")
                   << QStringLiteral("firefox") << QStringLiteral("chromium");
        for (const QString& candidate : candidates) {
            const QString program = QStandardPaths::findExecutable(candidate);
            if (!program.isEmpty() && Launched(program, {QUrl::fromLocalFile(path).toString()}))
                return true;
        }
        return false;
    }
};

std::unique_ptr<Prompts>& Installed()
{
    static std::unique_ptr<Prompts> prompts;
    return prompts;
}

}  // namespace

Prompts& CurrentPrompts()
{
    static DialogPrompts dialogs;
    return Installed() ? *Installed() : dialogs;
}

std::unique_ptr<Prompts> InstallPrompts(std::unique_ptr<Prompts> prompts)
{
    return std::exchange(Installed(), std::move(prompts));
}
