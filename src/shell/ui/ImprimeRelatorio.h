// The print sequence of every calculator's print button: the text becomes the one row of TEMPORARIO in
// DADOS32.MDB of the program folder, the user may edit the report's header and footer lines in
// ConfigRel, then the report runs over DADOS32.MDB under the request's title and shows in a preview.
// A failing step shows a message in Portuguese; the calling window stays open and the pointer returns.
#pragma once

#include "shell/core/PedidoImpressao.h"

class QWidget;

namespace zev {

void ImprimeRelatorio(QWidget* window, const PedidoImpressao& pedido);

}  // namespace zev
