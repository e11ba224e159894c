// Where the programs find Qt and SQLite when the machine has none of its own.
//
// The programs at the medium's root (ZEVInstall, Pede) load the libraries of the medium's RunTime/,
// Shared/ and WinSys/ through their RPATH, and Qt's plugins from RunTime/plugins/ through the qt.conf
// beside them. The installed programs load the copies the installer placed in the system folder and the
// DAO folder: they are started with the library path of ambienteProgramasInstalados (the menu and
// desktop entries carry it in their Exec line, the installer puts it into its own environment for the
// program its finished screen starts, and each installed program passes it on to the programs it
// starts), and take Qt's plugins from the system folder's plugins/ through the qt.conf the installer
// writes beside them (textoQtConf).
//
// A qt.conf's plugin path replaces the one Qt was built with: a program that has one never loads a
// plugin of a Qt installed on the machine, so it never mixes them with its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zev {

// The folder of Qt's plugins on the medium and in the system folder, each plugin in the folder of its
// category (platforms/, imageformats/, ...).
inline const QString kPastaPlugins = QStringLiteral("plugins");

// The environment, as "NAME=value" texts, that starts an installed program on the libraries in the
// system folder and the DAO folder (caminhoDAO: the DAO path of the installer, the folder before its
// last separator): the library path.
QStringList ambienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO);

// Puts that environment into this process's, for the programs it starts from now on; this process's
// own libraries are already loaded.
void defineAmbienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO);

// The folder the installer places Qt's plugins in: plugins/ of the system folder.
QString pastaPluginsInstalados(const QString& caminhoSistema);

// The content of a qt.conf that sends a program to the plugins of that folder (an absolute path), read
// back by Qt as exactly that path, whatever characters it holds.
QByteArray textoQtConf(const QString& pastaPlugins);

}  // namespace zev
