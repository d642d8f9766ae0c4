/*
 * Takes a path from drag data only after null, URL, count and locality checks pass.
 */
#include "DroppedFile.h"

#include <QMimeData>
#include <QUrl>

QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return QString();
    return urls[0].toLocalFile();
}
