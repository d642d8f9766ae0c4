#pragma once

#include <QString>

class QMimeData;

// The one local file that a drag from the file manager carries, or empty
// when it carries anything else (text, several files, remote URLs).
QString DroppedFile(const QMimeData* data);
