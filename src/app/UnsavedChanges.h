#pragma once


#include <QObject>

#include <functional>

class QLabel;
class SettingsDocument;

// The document's file and whether it has edits not yet saved, shown in the
// status bar as they change, and the question asked before anything throws
// such edits away: closing the window, opening another file, logging out.
class UnsavedChanges : public QObject {
    Q_OBJECT
public:
    // `save` saves as 上書き保存 does and tells whether the settings were saved;
    // `window` owns the question, and its status bar shows the state.
    UnsavedChanges(const SettingsDocument& document, QWidget* window, std::function<bool()> save);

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
    const SettingsDocument& document_;
    QWidget* window_;
    QLabel* status_;
    std::function<bool()> save_;
};
