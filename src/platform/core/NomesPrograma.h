// The file names of the main program that the update and the setup programs share: the executable in
// the program folder, its download beside it, and the update applier that puts one in place of the other.
#pragma once

#include <QString>

namespace zev {

inline const QString kNomeExecutavel = QStringLiteral("ZEV7KQ");
inline const QString kDownloadExecutavel = QStringLiteral("ZEV7KQ.EX_");
inline const QString kAplicador = QStringLiteral("Update");

}  // namespace zev
