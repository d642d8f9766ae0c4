#pragma once

#include "settings/HolidayData.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The Cabinet Office's list the user applied, kept as a copy in the user's
// data folder ($XDG_DATA_HOME/zendaly/) and in force from then on. The copy's
// time of change is the day it was read. Settings files never hold it: the
// holiday data is the program's, the same for every file.

QString HolidayDataFolder();
QString StoredHolidayListPath();

// At start-up: the stored copy in force when there is one that reads; else
// the built-in data.
void LoadStoredHolidayData();

// Keeps `bytes`, which must read as such a list, as the stored copy and puts
// it in force. Why not, when it failed.
std::optional<QString> ApplyHolidayList(const QByteArray& bytes);
// Removes the stored copy and puts the built-in data back in force.
std::optional<QString> RevertToBuiltInHolidays();
