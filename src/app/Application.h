#pragma once

#include "settings/DateText.h"
#include "settings/ExclusionSettings.h"

#include <QLocale>

#include <memory>

class QTranslator;

class TAboutBox;
class TDayInputForm;
class TiSetForm;
class TkSetForm;
class TMainform;

// The program's five windows, each a single instance, reachable by name
// while a Program exists.
extern TMainform* Mainform;
extern TAboutBox* AboutBox;
extern TkSetForm* kSetForm;
extern TiSetForm* iSetForm;
extern TDayInputForm* DayInputForm;

// The settings of the run and the windows that edit them, created in the
// order of start-up; only the main window is shown.
class Program {
public:
    explicit Program(const DateText& dateText);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ExclusionSettings& Settings() { return settings_; }

private:
    ExclusionSettings settings_;
    DateText dateText_;
};

// Application-wide set-up before any window: name, fonts, icon, Qt's own
// texts in Japanese for a Japanese user.
void SetUpApplication();
// Qt's Japanese translations when `locale` is Japanese; nothing otherwise
// or when they are not installed.
std::unique_ptr<QTranslator> QtTranslations(const QLocale& locale);
