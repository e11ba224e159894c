// The restart of the computer: one platform function that asks the session for a restart
// ("systemctl reboot", which goes through the login manager and its policy). Its result is not
// reported. Tests replace it, so that no test ever restarts the machine.
#pragma once

#include <functional>

namespace zev {

using FuncaoReinicio = std::function<void()>;

void pedeReinicioSistema();
// An empty function restores the real request.
void substituiReinicioSistema(FuncaoReinicio funcao);

}  // namespace zev
