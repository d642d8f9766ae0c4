#pragma once

#include <QString>

#include <optional>

// The help of zendaly-cli, in the user's language: all of it, or that of
// one command (nothing for a name that is no command).
QString GlobalHelp();
std::optional<QString> CommandHelp(const QString& command);
