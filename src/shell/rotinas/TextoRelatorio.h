// Building blocks of the result and report texts: fixed-pitch lines, each ended by CR LF.
#pragma once

#include <QString>

namespace zev {

// The end of every line of a result or report text, the last line's included.
inline const QString kFimLinha = QStringLiteral("\r\n");

// `valor` right-aligned in a column of `largura` characters: blanks on the left up to the width.
// A longer value is written whole and the line grows by what it needs; a value is never cut, since
// dropping its leading digits would print a wrong figure.
QString alinhaDireita(const QString& valor, int largura);

}  // namespace zev
