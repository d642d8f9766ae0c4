#pragma once

#include <QString>

// `text` safe to show in a terminal or a message: control characters, the
// escape that starts a terminal's sequences, the marks that reverse the
// direction of text and the stray bytes of a file name that is not UTF-8
// appear as \xNN (\uNNNN above U+00FF), so that a file name cannot rewrite
// the screen or hide its own end.
QString EscapedText(const QString& text);
