#pragma once

#include "settings/DateText.h"
#include "settings/SettingsDocument.h"

#include <QLocale>

#include <memory>

class QTranslator;

class TAboutBox;
class TDayInputForm;
class TiSetForm;
class TkSetForm;
class TMainform;

// The settings of the run as one document and the program's five windows,
// each a single instance, created in the order of start-up and handed what
// they need; only the main window is shown.
class Program {
public:
    explicit Program(const DateText& dateText);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    SettingsDocument& Document() { return document_; }
    TMainform* MainWindow() const { return mainForm_; }
    TAboutBox* AboutWindow() const { return aboutBox_; }
    TkSetForm* ListWindow() const { return listForm_; }
    TiSetForm* WeekdayWindow() const { return weekdayForm_; }
    TDayInputForm* DateEntryWindow() const { return dayInputForm_; }

private:
    SettingsDocument document_;
    DateText dateText_;
    TMainform* mainForm_;  // owns the other four
    TAboutBox* aboutBox_;
    TkSetForm* listForm_;
    TiSetForm* weekdayForm_;
    TDayInputForm* dayInputForm_;
};

// Application-wide set-up before any window: name, fonts, icon, Qt's own
// texts in Japanese for a Japanese user.
void SetUpApplication();
// Qt's Japanese translations when `locale` is Japanese; nothing otherwise
// or when they are not installed.
std::unique_ptr<QTranslator> QtTranslations(const QLocale& locale);
