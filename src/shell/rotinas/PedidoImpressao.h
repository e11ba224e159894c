// What a calculator hands to the print sequence: the report title (plain text without apostrophes)
// and the report text (fixed-pitch lines, each ended by CR LF, the last one included).
#pragma once

#include <QString>

namespace zev {

struct PedidoImpressao {
    QString titulo;
    QString texto;
};

}  // namespace zev
