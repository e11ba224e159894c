// Where the programs find Qt and SQLite when the machine has none of its own.
//
// The programs at the medium's root (ZEVInstall, Pede) load the libraries of the medium's RunTime/,
// Shared/ and WinSys/ through their RPATH, and take Qt's platform plugin from RunTime/. The installed
// programs load the copies the installer placed in the system folder and the DAO folder: they are
// started with the environment of ambienteProgramasInstalados (the menu and desktop entries carry it
// in their Exec line, the installer puts it into its own environment for the program its finished
// screen starts, and each installed program passes it on to the programs it starts).
#pragma once

#include <QString>
#include <QStringList>

namespace zev {

// Before the application object is made: when the program's folder holds RunTime/ with a platform
// plugin, Qt takes its platform plugin from there. Nothing changes otherwise.
void usaPluginDaMidia();

// The environment, as "NAME=value" texts, that starts an installed program on the libraries in the
// system folder and the DAO folder (caminhoDAO: the DAO path of the installer, the folder before its
// last separator): the library path and Qt's platform plugin path.
QStringList ambienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO);

// Puts that environment into this process's, for the programs it starts from now on; this process's
// own libraries and plugin are already loaded.
void defineAmbienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO);

}  // namespace zev
