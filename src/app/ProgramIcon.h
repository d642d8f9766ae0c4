#pragma once

#include <QIcon>

QIcon ProgramIcon();
