// Renders the program's windows in a typical state to PNG files, for looking
// at the layout (and for the README): zendaly-screenshots OUTPUT_FOLDER [--dark]
// With --dark the windows take a dark palette, as on a dark desktop; with
// QT_SCALE_FACTOR set they are drawn at that scale.
#include "app/About.h"
#include "app/Application.h"
#include "app/main.h"
#include "dialogs/BreakdownWindow.h"
#include "dialogs/ClosureDialog.h"
#include "widgets/DialogFrame.h"
#include "widgets/DatePicker.h"
#include "dialogs/DayInF.h"
#include "dialogs/ISetF.h"
#include "widgets/Today.h"
#include "dialogs/kSetF.h"
#include "dialogs/YearCalendarWindow.h"
#include "settings/RecurringClosure.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

// The state is built first, with fixed dates and settings; the pictures are then taken one after
// another inside the event loop, several of them relying on what earlier steps left set. Returns 1
// when the output folder cannot be made.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A first run's window, whatever the user's own runs kept.
    QTemporaryDir settingsFolder;
    // Has to come before the first QSettings object is made, since a changed path does not reach
    // objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    SetUpApplication();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Makes the output folder itself with any missing parents, and also succeeds when it is
    // already there.
    if (!out.mkpath(QStringLiteral("."))) return 1;
    if (argc > 2 && QByteArray(argv[2]) == "--dark") {
        // Fusion draws its controls from the palette, while a native style may ignore parts of it.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(38, 110, 200));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
        dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
        // The calls without a group set the colour for all groups, so the disabled shades must
        // come after them or they would be overwritten.
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
        QApplication::setPalette(dark);
    }
    // Pinned before the windows are built, so that the pictures do not depend on the day they are
    // taken.
    PinTodayForTesting(EncodeDate(2009, 2, 1));

    Program program(DateText::ForLocale(QLocale(QLocale::Japanese, QLocale::Japan)));
    SettingsDocument& document = program.Document();
    TSettingFlags flags;
    flags.SetWeekdayExcluded(1, true);
    flags.SetWeekdayExcluded(7, true);
    flags.SetHolidaysExcluded(true);
    flags.SetUsesCurrentLaw(true);
    document.SetFlags(flags);
    for (DaySerial day : {EncodeDate(2009, 2, 12), EncodeDate(2009, 2, 20), EncodeDate(2009, 3, 2)})
        document.InsertDate(day);
    TMainform* Mainform = program.MainWindow();
    TiSetForm* iSetForm = program.WeekdayWindow();
    TkSetForm* kSetForm = program.ListWindow();
    TAboutBox* AboutBox = program.AboutWindow();
    TDayInputForm* DayInputForm = program.DateEntryWindow();
    Mainform->DateTimePicker2->SetDay(EncodeDate(2009, 2, 28));
    Mainform->show();
    Mainform->Calculate();

    // Takes the window as it is at that moment, so each one must be filled in before it is passed
    // here. An older picture of the same name is replaced.
    const auto save = [&](QWidget* window, const QString& name) {
        window->grab().save(out.filePath(name + QStringLiteral(".png")));
    };
    // Runs once app.exec() has started the event loop. Capturing by reference is sound because
    // main stays inside exec() until the lambda has ended.
    QTimer::singleShot(0, [&] {
        save(Mainform, QStringLiteral("main"));
        ShowModeless(*iSetForm);
        save(iSetForm, QStringLiteral("weekdays"));
        ShowModeless(*kSetForm);
        save(kSetForm, QStringLiteral("dates"));
        AboutBox->ShowInFront();
        save(AboutBox, QStringLiteral("about"));
        DayInputForm->Preset(TDayInputForm::AddCaption, QStringLiteral("追加する日付を入力して下さい。"), Today(), 0);
        DayInputForm->show();
        save(DayInputForm, QStringLiteral("dayinput"));
        DayInputForm->hide();
        kSetForm->ClosureForm->Preset(2009, 2009);
        kSetForm->ClosureForm->show();
        save(kSetForm->ClosureForm, QStringLiteral("closure"));
        kSetForm->ClosureForm->hide();
        Mainform->Action(MainCommand::Breakdown)->trigger();
        save(Mainform->Breakdown(), QStringLiteral("breakdown"));
        Mainform->Breakdown()->hide();
        Mainform->Action(MainCommand::DateAfter)->trigger();
        // Looked up by object name; when there is no such window, this picture is skipped and the
        // rest still follow.
        if (auto* dateAfter = Mainform->findChild<QWidget*>(QStringLiteral("DateAfterForm"))) {
            save(dateAfter, QStringLiteral("dateafter"));
            dateAfter->hide();
        }
        // The end picker's drop-down calendar with the settings marked.
        Mainform->DateTimePicker2->ShowCalendar();
        // window() gives the top-level window that holds the calendar, so the whole drop-down is
        // drawn.
        save(Mainform->DateTimePicker2->Calendar()->window(), QStringLiteral("calendar"));
        Mainform->DateTimePicker2->Calendar()->window()->hide();
        Mainform->resize(Mainform->width() + 100, Mainform->height() + 100);
        save(Mainform, QStringLiteral("main-larger"));
        // The monthly closure in the closure dialog: 第2・第4水曜日.
        kSetForm->ClosureForm->Preset(2008, 2009);
        // The last entry is the monthly kind, so this index follows the list if kinds are added
        // before it.
        kSetForm->ClosureForm->KindBox->setCurrentIndex(kSetForm->ClosureForm->KindBox->count() - 1);
        kSetForm->ClosureForm->WeekdayBox->setCurrentIndex(3);
        // The boxes count from 0: [1] is the second week and [3] the fourth.
        kSetForm->ClosureForm->OrdinalBoxes[1]->setChecked(true);
        kSetForm->ClosureForm->OrdinalBoxes[3]->setChecked(true);
        kSetForm->ClosureForm->show();
        save(kSetForm->ClosureForm, QStringLiteral("closure-monthly"));
        kSetForm->ClosureForm->hide();
        // The fiscal year 2008 with the new year, obon and 第2・第4水曜日 closed.
        document.AddClosureDays(ClosureDays({12, 29, 1, 3}, 2008, 2009));
        document.AddClosureDays(ClosureDays({8, 13, 8, 16}, 2008, 2009));
        // Monthly() reads the choices made in the dialog above, so this must stay after them and
        // before any other Preset().
        document.AddClosureDays(MonthlyClosureDays(kSetForm->ClosureForm->Monthly(), 2008, 2009));
        Mainform->Action(MainCommand::YearCalendar)->trigger();
        if (auto* year = Mainform->findChild<YearCalendarWindow*>(QStringLiteral("YearCalendarWindow"))) {
            // Index 3 is April, counting from 0, so the year shown runs from April 2008 to March
            // 2009; that is why the closures above cover both years.
            year->StartMonthBox->setCurrentIndex(3);
            year->ShowYear(2008);
            save(year, QStringLiteral("yearcalendar"));
            year->hide();
        }
        // quit() would close the windows first, and the main window asks
        // about its unsaved settings.
        QCoreApplication::exit(0);
    });
    return app.exec();
}
