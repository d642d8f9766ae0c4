#pragma once

#include "settings/ExclusionSettings.h"
#include "settings/SettingsSnapshot.h"

#include <QObject>

#include <functional>

class QLabel;
class QMainWindow;

// Whether the settings were edited since they were last opened, saved or
// cleared, shown in the status bar, and the question asked before anything
// throws such edits away: closing the window, opening another file, logging out.
class UnsavedChanges : public QObject {
    Q_OBJECT
public:
    // `save` saves as 上書き保存 does and tells whether the settings were saved;
    // `window` owns the question, and its status bar shows the state.
    UnsavedChanges(const ExclusionSettings& settings, QMainWindow* window, std::function<bool()> save);

    // The settings as they stand now are the saved ones.
    void MarkSaved();
    bool IsModified() const;
    // Shows the file's name (or 新規) and the mark of unsaved edits.
    void ShowState();

    // True when nothing would be lost: no edits, or the user saved them
    // (はい, and the save succeeded) or chose to drop them (いいえ). False
    // on キャンセル and when the save was cancelled or failed.
    bool MayDiscard();
    // The log-out: whether the session may end; asks only when allowed to interact.
    bool MayEndSession(bool mayInteract);

private:
    const ExclusionSettings& settings_;
    QMainWindow* window_;
    QLabel* status_;
    std::function<bool()> save_;
    SettingsSnapshot saved_;
};
