/*
 * Builds a font of a given size and weight whose family list is tried in order.
 */
#include "platform/forms/Fontes.h"

#include <QStringList>

namespace zev {

QFont fonteSansSerif(double pontos, bool negrito)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pontos);
    font.setBold(negrito);
    return font;
}

}  // namespace zev
