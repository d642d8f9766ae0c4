#include "ProgramIcon.h"

QIcon ProgramIcon()
{
    // Drawn at build time at the sizes the window system takes.
    QIcon icon;
    for (int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/icons/zendaly-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon ScalableProgramIcon() { return QIcon(QStringLiteral(":/icons/zendaly.svg")); }
