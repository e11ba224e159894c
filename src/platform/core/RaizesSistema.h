// The one configuration point for every root that the program touches outside its own folder: the
// registry store and the folders that stand in for the system's own. The root is the environment
// variable ZEV_SYSTEM_ROOT when set, otherwise "zev7kq-sistema" under the user's data folder
// (~/.local/share); tests point it at a temporary folder.
//
// Folders under the root end up in the installed programs' library path, where ":" and ";" separate
// entries and a relative entry is looked up from wherever the program runs: a root that is not an
// absolute path, or that holds either character, is refused.
#pragma once

#include "platform/core/Resultado.h"

#include <QString>
#include <optional>

namespace zev {

// The system root, without a trailing separator (not created here); empty when it is refused.
QString raizSistema();
// A path under the system root: raizSistema() + "/" + relativePath; empty when the root is refused.
QString caminhoNaRaizSistema(const QString& relativePath);
// The file of the registry store; empty when the root is refused.
QString arquivoRegistro();

// Why path cannot name a system folder (in Portuguese, for a message): it is not absolute, or it holds
// ":" or ";". Nothing when it can.
std::optional<QString> motivoCaminhoRecusado(const QString& path);
// Whether the system root can be used; a Recusa with the message for it when it is refused.
Resultado<void> confereRaizSistema();

}  // namespace zev
