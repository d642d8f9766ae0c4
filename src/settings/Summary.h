#pragma once

#include "DateText.h"
#include "ExclusionSettings.h"

#include <QStringList>

// The lines of the settings summary in the main window's memo: the excluded
// weekdays, the holiday switch, then one line per excluded date.
QStringList SummaryLines(const ExclusionSettings& settings, const DateText& dateText);
