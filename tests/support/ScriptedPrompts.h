#pragma once

#include "widgets/Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Prompts that record what the program showed and answer as the test told
// them, so that no test ever waits on a modal box.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString kind;  // "warning", "question", "ask", "information", "error", "open", "save", "document"
        QString text;
        QString caption;
    };

    void Warning(QWidget*, const QString& text, const QString& caption) override { shown.push_back({"warning", text, caption}); }
    bool Question(QWidget*, const QString& text, const QString& caption) override
    {
        shown.push_back({"question", text, caption});
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    Answer Ask(QWidget*, const QString& text, const QString& caption) override
    {
        shown.push_back({"ask", text, caption});
        if (choices.empty()) return Answer::No;
        const Answer next = choices.front();
        choices.pop_front();
        return next;
    }
    void Information(QWidget*, const QString& text) override { shown.push_back({"information", text, QString()}); }
    void Error(QWidget*, const QString& text) override { shown.push_back({"error", text, QString()}); }
    // The file dialog: answers with the next of `files`. It stands for the
    // dialog's own question before the file chosen in it is replaced, as
    // answered yes.
    std::optional<FileChoice> ChooseFile(QWidget*, FileDialogMode mode, const QString& title, const QStringList& filters,
                                         const QString& folder) override
    {
        shown.push_back({mode == FileDialogMode::Save ? "save" : "open", title, QString()});
        lastFilters = filters;
        lastFolder = folder;
        if (files.empty()) return std::nullopt;
        const FileChoice next = files.front();
        files.pop_front();
        return next;
    }
    bool OpenDocument(const QString& path) override
    {
        shown.push_back({"document", path, QString()});
        return documentOpens && !refusedDocuments.contains(path);
    }

    QStringList Kinds() const
    {
        QStringList kinds;
        for (const Shown& s : shown) kinds << s.kind;
        return kinds;
    }
    const Shown& Last() const { return shown.back(); }

    std::vector<Shown> shown;
    std::deque<bool> answers;                     // for questions; Yes when empty
    std::deque<Answer> choices;                   // for the three-way questions; No when empty
    std::deque<FileChoice> files;  // for file dialogs; cancelled when empty
    QStringList lastFilters;
    QString lastFolder;
    bool documentOpens = true;
    QStringList refusedDocuments;

};
