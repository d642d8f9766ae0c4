#pragma once

#include "settings/EscapedText.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

// The command line's own texts, marked for Qt's translation tools: English in
// the source, Japanese under a Japanese locale (see Language.h). The words it
// shares with the windows come from settings/Wording.h and stay as they are.
struct CliText {
    Q_DECLARE_TR_FUNCTIONS(CliText)
};

// Why a command stopped: the message, the exit status and whether the usage
// hint follows it (bad arguments) or not (a file that failed, a result that
// cannot be given for well-formed input). Names and arguments may hold
// anything, escape sequences and a name's stray bytes among them, so the
// message is kept escaped.
class CommandError : public std::exception {
public:
    CommandError(QString message, int status, bool showsUsage)
        : message_(EscapedText(message)), status_(status), showsUsage_(showsUsage)
    {
    }
    const char* what() const noexcept override { return "zendaly-cli command error"; }
    const QString& Message() const { return message_; }
    int Status() const { return status_; }
    bool ShowsUsage() const { return showsUsage_; }

private:
    QString message_;
    int status_;
    bool showsUsage_;
};

// Bad arguments: status 2 and the usage hint.
[[noreturn]] inline void Fail(const QString& message) { throw CommandError(message, 2, true); }

// A file that cannot be read, is broken (status 2) or cannot be written (1).
[[noreturn]] inline void FailOnFile(const QString& message, int status = 2) { throw CommandError(message, status, false); }

// A result that cannot be given for input that is well formed.
[[noreturn]] inline void Refuse(const QString& message) { throw CommandError(message, 2, false); }
