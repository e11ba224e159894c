// What the uninstaller takes away, without a window: every file of its own folder but itself, the
// shortcuts and the menu group. Each step passes over its own failures and the next one runs; nothing is
// reported.
#pragma once

#include "setup/comum/RotinasInstalacao.h"

#include <QString>
#include <functional>

namespace zev {

// Lets the window's pending events run once.
using EventosPendentes = std::function<void()>;

// Whether name is the uninstaller's own file ("Desinstalador", whatever its case).
bool ehDesinstalador(const QString& name);

// Deletes every entry of folder (an absolute path; nothing happens otherwise) but the uninstaller's
// own file. Sub-folders stay; a symbolic link is deleted as a link, never followed. eventos runs once
// before each entry; an entry that cannot be deleted is passed over.
void ApagaArquivosDaPasta(const QString& folder, const EventosPendentes& eventos);

// The shortcuts of the installation and its menu group, in the installer's names.
void RemoveAtalhos();

// The whole removal, in order: the folder's files, then the shortcuts and the group. The registry is left
// as it is: this platform keeps no removal entry.
void RemoveInstalacao(const QString& folder, const EventosPendentes& eventos);

}  // namespace zev
