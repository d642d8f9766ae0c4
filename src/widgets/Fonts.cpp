/*
 * Keeps the face's name in one constant, because the substitutes are looked up by the family name
 * that GothicFont asks for.
 */
#include "Fonts.h"

#include <QStringList>

namespace {
const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");
}

void InstallFontSubstitutes()
{
    const QStringList substitutes{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                  QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
    QFont::insertSubstitutions(Gothic, substitutes);
}

QFont GothicFont(int pixelSize)
{
    QFont font(Gothic);
    font.setPixelSize(pixelSize);
    return font;
}
