/*
 * Requests the restart through g_reinicio when a function is set, otherwise by starting systemctl
 * reboot.
 */
#include "setup/reboot/Reinicio.h"

#include "platform/core/Processos.h"

namespace zev {

namespace {
FuncaoReinicio g_reinicio;
}

void pedeReinicioSistema()
{
    // An empty std::function tests false, so clearing it restores the real request.
    if (g_reinicio) {
        g_reinicio();
        return;
    }
    iniciaPrograma(QStringLiteral("systemctl"), {QStringLiteral("reboot")});
}

void substituiReinicioSistema(FuncaoReinicio funcao)
{
    g_reinicio = std::move(funcao);
}

}  // namespace zev
