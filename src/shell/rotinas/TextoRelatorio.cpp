/*
 * Right-aligns a report value with blanks and never truncates a longer one.
 */
#include "shell/rotinas/TextoRelatorio.h"

namespace zev {

QString alinhaDireita(const QString& valor, int largura)
{
    return valor.rightJustified(largura, QLatin1Char(' '), false);
}

}  // namespace zev
