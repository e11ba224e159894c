/*
 * Fills the month table at start-up. Index 0 is an empty text, so a month number from 1 to 12
 * indexes its name directly, without subtracting one.
 */
#include "shell/core/Globais.h"

namespace zev {

void preencheNomesMeses()
{
    NomesMeses = {QString(),
                  QStringLiteral("Janeiro"),
                  QStringLiteral("Fevereiro"),
                  QStringLiteral("Março"),
                  QStringLiteral("Abril"),
                  QStringLiteral("Maio"),
                  QStringLiteral("Junho"),
                  QStringLiteral("Julho"),
                  QStringLiteral("Agosto"),
                  QStringLiteral("Setembro"),
                  QStringLiteral("Outubro"),
                  QStringLiteral("Novembro"),
                  QStringLiteral("Dezembro")};
}

}  // namespace zev
