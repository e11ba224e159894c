// The one configuration point for every root that the program touches outside its own folder: the
// registry store and the folders that stand in for the system's own. The root is the environment
// variable ZEV_SYSTEM_ROOT when set, otherwise "zev7kq-sistema" under the user's data folder
// (~/.local/share); tests point it at a temporary folder.
#pragma once

#include <QString>

namespace zev {

// The system root, without a trailing separator (not created here).
QString raizSistema();
// A path under the system root: raizSistema() + "/" + relativePath.
QString caminhoNaRaizSistema(const QString& relativePath);
// The file of the registry store.
QString arquivoRegistro();

}  // namespace zev
