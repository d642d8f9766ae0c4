/*
 * Reads an iCalendar file into the document's list of dates. AskIcsImport turns the dialog's
 * fields into IcsReadOptions; ImportIcsIntoList takes such options, has ReadIcsWhileWaiting do the
 * read and then acts on its status. The read runs on a worker thread that shares two atomics and
 * the result with the asking thread, which keeps the widgets and the document to itself.
 */
#include "IcsImport.h"

#include "settings/SettingsDocument.h"
#include "settings/Wording.h"
#include "widgets/AccessibleName.h"
#include "widgets/DialogFrame.h"
#include "widgets/Prompts.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

IcsImportDialog::IcsImportDialog(int firstYear, int lastYear, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IcsImportDialog"));
    setWindowTitle(QStringLiteral("iCalendarインポート"));
    KeepInFrontOfTheProgram(*this);
    auto yearBox = [this](const char* name, const QString& spokenName, int year) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        SetAccessibleName(box, spokenName);
        box->setRange(1, 9999);
        box->setSuffix(QStringLiteral("年"));
        box->setValue(year);
        return box;
    };
    FirstYearBox = yearBox("FirstYearBox", QStringLiteral("展開する最初の年"), firstYear);
    LastYearBox = yearBox("LastYearBox", QStringLiteral("展開する最後の年"), lastYear);
    TimedEventsBox = new QCheckBox(QStringLiteral("時刻のある予定も開始日を除外日にする"), this);
    TimedEventsBox->setObjectName(QStringLiteral("TimedEventsBox"));
    auto* years = new QHBoxLayout;
    years->addWidget(FirstYearBox);
    years->addWidget(new QLabel(QStringLiteral("～"), this));
    years->addWidget(LastYearBox);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("繰り返しの予定を展開する年："), years);
    LayOutAsking(*this, form, TimedEventsBox);
}

IcsReadOptions IcsImportDialog::Options() const
{
    IcsReadOptions options;
    // The boxes do not limit each other, so 2030 and 2025 may stand there in that order; min and
    // max make it 2025 to 2030.
    options.firstYear = std::min(FirstYearBox->value(), LastYearBox->value());
    options.lastYear = std::max(FirstYearBox->value(), LastYearBox->value());
    options.timedEventStartDays = TimedEventsBox->isChecked();
    options.localZone = QTimeZone::systemTimeZone();
    return options;
}

std::optional<IcsReadOptions> AskIcsImport(QWidget* parent, int firstYear, int lastYear)
{
    IcsImportDialog dialog(firstYear, lastYear, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Options();
}

QString IcsImportDoneText(const IcsFileImport& file)
{
    // The first number counts days, not events.
    return Wording::ICalendarImportDone(int(file.dates.size()), file.read.eventsRead, file.read.eventsSkipped,
                                        file.read.eventsExpanded);
}

IcsFileImport ReadIcsWhileWaiting(const QString& fileName, IcsReadOptions options, QWidget* asker)
{
    std::atomic<bool> cancel{false};
    std::atomic<int> progress{0};
    // Both pointers must be set before the worker's lambda copies the options. They point at
    // locals here, so this function may not return while the worker runs.
    options.cancel = &cancel;
    options.progress = &progress;
    IcsFileImport file;
    // The file is read on a thread of its own; this one keeps the windows
    // drawn and answers キャンセル, which the dialog's modality leaves the
    // only thing the user can do meanwhile.
    std::unique_ptr<QThread> worker(QThread::create([&file, fileName, options] { file = ImportIcsFile(fileName, options); }));
    QProgressDialog dialog(QStringLiteral("iCalendarファイルを読み込んでいます…"), QStringLiteral("キャンセル"), 0, 1000, asker);
    dialog.setObjectName(QStringLiteral("IcsImportProgress"));
    dialog.setWindowTitle(QStringLiteral("iCalendarインポート"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Otherwise the dialog would reset and hide itself on reaching 1000, though the worker may not
    // have finished.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(400);  // a small file is read before it would show
    KeepInFrontOfTheProgram(dialog);
    QEventLoop loop;
    // The signal comes from the worker's thread and is queued to this one, so a read that ends
    // before exec() still stops the loop.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Only raises the flag: the loop goes on until the worker ends.
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&cancel] { cancel = true; });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &dialog, [&] { dialog.setValue(progress.load()); });
    ticks.start(50);
    worker->start();
    loop.exec();
    // finished is emitted just before the thread ends; the wait makes sure it is over before its
    // result is read and the QThread deleted.
    worker->wait();
    if (cancel) file.status = IcsImportStatus::Cancelled;
    return file;
}

bool ImportIcsIntoList(SettingsDocument& document, const QString& fileName, const IcsReadOptions& options,
                       QWidget* asker)
{
    const IcsFileImport file = ReadIcsWhileWaiting(fileName, options, asker);
    if (file.status == IcsImportStatus::Cancelled) return false;
    // An unreadable or too large file is told as an error, other failures as a warning; either way
    // the list keeps its dates.
    if (file.status != IcsImportStatus::Imported) {
        if (file.unreadable || file.status == IcsImportStatus::TooLarge)
            CurrentPrompts().Error(asker, file.problem);
        else
            CurrentPrompts().Warning(asker, file.problem, WarningCaption);
        return false;
    }
    document.SetDates(file.dates);
    CurrentPrompts().Information(asker, IcsImportDoneText(file));
    return true;
}
