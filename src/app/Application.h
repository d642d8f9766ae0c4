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
// each a single instance; only the main window is made and shown at start,
// the others the first time they are needed.
class Program {
public:
    explicit Program(const DateText& dateText);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    SettingsDocument& Document() { return document_; }
    TMainform* MainWindow() const { return mainForm_; }
    TAboutBox* AboutWindow() const;
    TkSetForm* ListWindow() const;
    TiSetForm* WeekdayWindow() const;
    TDayInputForm* DateEntryWindow() const;

private:
    SettingsDocument document_;
    DateText dateText_;
    TMainform* mainForm_;  // owns the other four
};

// Application-wide set-up before any window: name, fonts, icon, Qt's own
// texts in Japanese for a Japanese user.
void SetUpApplication();
// Qt's Japanese translations when `locale` is Japanese; nothing otherwise
// or when they are not installed.
std::unique_ptr<QTranslator> QtTranslations(const QLocale& locale);
