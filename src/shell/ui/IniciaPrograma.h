// IniciaPrograma: the main program's start-up, in this order: a second instance ends at once without
// a message; the month names; a program folder without LOGON32.MDB ends at once without a message; the
// data folder from LOGON32.MDB; a warning when DADOS32.MDB is missing from the data folder; the
// hourglass; LOGON32.MDB repaired and compacted (replaced atomically); a warning when the short-date
// format has the wrong shape; the main window, maximised, until it is unloaded.
// A failing database or file step shows a message in Portuguese and ends the program; LOGON32.MDB
// stays whole.
#pragma once

#include "shell/core/Inicializacao.h"

#include <QString>
#include <functional>

namespace zev {

class MenuPrincipal;

inline const QString kTituloFalhaInicio = QStringLiteral("Atenção: Falha na Inicialização");

// Everything before the main window; holds the single-instance lock for its life.
class InicioPrograma {
  public:
    enum class Resultado { MostraJanela, Encerra, Falha };
    // hojeTexto: today's date under the system's short-date setting (hojeFormatoCurto()).
    Resultado executa(const QString& pastaPrograma, const QString& hojeTexto);

  private:
    InstanciaUnica m_instancia;
};

// The entry point: start-up, then the main window with the windows that registraJanelas registers,
// then the event loop. Returns the program's exit code (0 also for the silent ends, 1 after a failure).
int IniciaPrograma(const QString& pastaPrograma, const std::function<void(MenuPrincipal&)>& registraJanelas);

}  // namespace zev
