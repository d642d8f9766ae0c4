#include "Platform.h"

#include <fcntl.h>

std::optional<QStringList> NativeArguments(int, char*[]) { return std::nullopt; }

void PrepareStandardStreams() {}

const char* PaintingPlatform() { return "offscreen"; }

int OpenDescriptorForReading(const QString& path)
{
    return ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
}

std::optional<bool> OpenWithSystemHelpViewer(const QString&) { return std::nullopt; }
