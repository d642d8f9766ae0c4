#pragma once

#include <QString>

// Text that a line never breaks inside, such as "個別除外日 2日": its spaces
// become no-break spaces, and a word joiner goes between the other
// characters, as a line may otherwise break between any two Japanese ones
// or between a number and its unit.
QString KeepTogether(const QString& text);
