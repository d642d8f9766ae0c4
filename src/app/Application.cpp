#include "Application.h"

#include "About.h"
#include "ProgramIcon.h"
#include "dialogs/DayInF.h"
#include "dialogs/Fonts.h"
#include "dialogs/ISetF.h"
#include "dialogs/kSetF.h"
#include "main.h"

#include <QApplication>

TMainform* Mainform = nullptr;
TAboutBox* AboutBox = nullptr;
TkSetForm* kSetForm = nullptr;
TiSetForm* iSetForm = nullptr;
TDayInputForm* DayInputForm = nullptr;

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("zendaly"));
    QApplication::setOrganizationName(QStringLiteral("zendaly"));
    QApplication::setApplicationDisplayName(QStringLiteral("ゼンダリ"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutes();
}

Program::Program(const DateText& dateText) : dateText_(dateText)
{
    Mainform = new TMainform(settings_, dateText_);
    AboutBox = new TAboutBox(Mainform);
    kSetForm = new TkSetForm(settings_, dateText_, Mainform);
    iSetForm = new TiSetForm(settings_, Mainform);
    DayInputForm = new TDayInputForm(settings_, dateText_, kSetForm);

    Mainform->AttachWindows(AboutBox, kSetForm, iSetForm);
    kSetForm->SetDayInputForm(DayInputForm);
    kSetForm->SetPeriodYears([] { return Mainform->PeriodYears(); });
    QObject::connect(iSetForm, &TiSetForm::SettingsStored, Mainform, &TMainform::ShowSettings);
    QObject::connect(kSetForm, &TkSetForm::SettingsChanged, Mainform, &TMainform::ShowSettings);
    QObject::connect(DayInputForm, &TDayInputForm::SettingsChanged, Mainform, &TMainform::ShowSettings);
    QObject::connect(kSetForm, &TkSetForm::DateListDropped, Mainform, &TMainform::ImportDroppedDateList);
}

Program::~Program()
{
    delete Mainform;  // owns the other four
    Mainform = nullptr;
    AboutBox = nullptr;
    kSetForm = nullptr;
    iSetForm = nullptr;
    DayInputForm = nullptr;
}
