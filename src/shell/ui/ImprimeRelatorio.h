// The print sequence of every calculator's print button, in this order: the hourglass; TEMPORARIO of
// DADOS32.MDB in the program folder emptied, then given one row whose Campo_Memo1 is the request's
// text; ConfigRel shown modally (the user may edit the header and footer lines) and released; the
// report engine run with ZEV7KQ.rpt, DADOS32.MDB as data file 0 and the formula
// "Titulo = '<title>'", the formula cleared afterwards; the default pointer.
//
// A failing step (a missing or locked DADOS32.MDB, a missing TEMPORARIO or Sistema table, an empty
// Sistema, a missing or damaged ZEV7KQ.rpt) stops the sequence there with a message in Portuguese;
// the calling window stays open with its result and the pointer comes back.
//
// Driving it from a test, without a person and without blocking:
//   - the preview: setApresentadorRelatorio() (platform/forms/MotorRelatorio.h) receives the ready
//     report instead of the maximised preview (keep it, or render it with salvaRelatorioPdf);
//   - ConfigRel: setConducaoConfigRel() below receives the loaded window instead of its modal display
//     and plays the user (type into Cabecalho1..Rodape2, click Grava, or close() it as the close box
//     does); a window it leaves open is closed as by the close box. Without a driver the window is
//     shown with exec(), and a QTimer that finds QApplication::activeModalWidget() can close it too.
//   - message boxes: installMessageHandler() (platform/forms/Mensagens.h).
// Set zev::PastaPrograma (shell/core/Globais.h) to the temporary program folder first.
#pragma once

#include "shell/rotinas/PedidoImpressao.h"

#include <functional>

class QWidget;

namespace zev {

class ConfigRel;

void ImprimeRelatorio(QWidget* window, const PedidoImpressao& pedido);

using ConducaoConfigRel = std::function<void(ConfigRel& janela)>;
// Tests: replaces the modal display of ConfigRel; an empty function restores it.
void setConducaoConfigRel(ConducaoConfigRel conducao);

}  // namespace zev
