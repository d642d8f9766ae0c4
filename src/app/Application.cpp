#include "Application.h"

#include "About.h"
#include "ProgramIcon.h"
#include "dialogs/DayInF.h"
#include "dialogs/HelpWindow.h"
#include "widgets/Fonts.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "FileCommands.h"
#include "main.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's Japanese catalogue, with the few texts of the file dialog that it
// lacks in this Qt version (they moved to a new context).
class QtJapanese : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        const QString found = QTranslator::translate(context, source, disambiguation, n);
        if (!found.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0) return found;
        static const std::pair<const char*, const char16_t*> missing[] = {
            {"Folder", u"フォルダー"}, {"Drive", u"ドライブ"}, {"File", u"ファイル"}, {"%1 File", u"%1 ファイル"}};
        for (const auto& [english, japanese] : missing)
            if (qstrcmp(source, english) == 0) return QString::fromUtf16(japanese);
        return found;
    }
};

}  // namespace

std::unique_ptr<QTranslator> QtTranslations(const QLocale& locale)
{
    if (locale.language() != QLocale::Japanese) return nullptr;
    auto translator = std::make_unique<QtJapanese>();
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

void SetUpApplication()
{
    // No display name: Qt would append it to every caption but the main window's.
    QApplication::setApplicationName(QStringLiteral("zendaly"));
    QApplication::setOrganizationName(QStringLiteral("zendaly"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutes();
    // Message boxes, file dialogs and context menus in the windows' face,
    // not in whatever fallback the desktop picks for Japanese.
    for (const char* widgetClass : {static_cast<const char*>(nullptr), "QMenu", "QMessageBox"})
        QApplication::setFont(GothicFont(12), widgetClass);
    // Yes/No, the file dialogs and the context menus speak the user's Japanese.
    if (auto translator = QtTranslations(QLocale())) QApplication::installTranslator(translator.release());
}

Program::Program(const DateText& dateText) : dateText_(dateText)
{
    mainForm_ = new TMainform(document_, dateText_);
    aboutBox_ = new TAboutBox(mainForm_);
    listForm_ = new TkSetForm(document_, dateText_, mainForm_);
    weekdayForm_ = new TiSetForm(document_, mainForm_);
    dayInputForm_ = new TDayInputForm(document_, dateText_, listForm_);

    InstallHelpKey();
    mainForm_->AttachWindows(aboutBox_, listForm_, weekdayForm_, dayInputForm_);
    listForm_->SetDayInputForm(dayInputForm_);
    FileCommands& files = mainForm_->Files();
    listForm_->SetPeriodYears([&files] { return files.PeriodYears(); });
    TkSetForm* listForm = listForm_;
    QObject::connect(listForm_, &TkSetForm::DateListDropped, &files,
                     [&files, listForm](const QString& fileName) { files.ImportDroppedDateList(fileName, listForm); });
    QObject::connect(listForm_, &TkSetForm::CalendarFileDropped, &files,
                     [&files, listForm](const QString& fileName) { files.ImportDroppedIcs(fileName, listForm); });
    QObject::connect(listForm_, &TkSetForm::IcsImportRequested, &files, [&files, listForm] { files.ImportIcs(listForm); });
}

Program::~Program()
{
    delete mainForm_;  // owns the other four, and the file commands
}
