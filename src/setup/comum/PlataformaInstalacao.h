// The services the install sequence asks of the system besides the shared routines: registering a
// control or a self-registering library, and the system's short date format.
//
// Registering here means loading: a library that loads (its dependencies found, its initialisers run)
// counts as registered, and is unloaded again at once. Loading runs the library's code inside the
// installer, so a control is loaded only from the system folder (PastaDoSistema(), its name compared
// without regard to case) and only when the installation put it there from its medium; a file of
// another name found there is never loaded. The report control "Crystl32.OCX" is the print support
// that the report engine uses, so its name stands for that library here; when the system folder holds
// no file of that name, it is the one the programs load (by its soname, on the library search path).
// The other controls the sequence names are not part of this platform and fail.
//
// The short date is the value "sShortDate" of HKEY_CURRENT_USER "Control Panel\International" in the
// registry store, which ConfiguracaoRegional::fromSystem() reads at each program's start-up.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zev {

using LCID = std::uint32_t;
inline constexpr std::uint32_t LOCALE_SSHORTDATE = 31;

// 0 when the control file loads; non-zero otherwise. daInstalacao: the names of the files the
// installation put into the system folder from its medium.
long DllRegisterServer(const QString& controlFile, const QStringList& daInstalacao);
// 0 when the library at fullPath (a path, never searched for) loads; non-zero otherwise.
long DLLSelfRegister(const QString& fullPath);

// The system's one locale; every locale id names it.
LCID GetSystemDefaultLCID();
// Writes the locale setting; only LOCALE_SSHORTDATE is held here. 0 on failure: another setting, an
// empty text or a store that cannot be written.
int SetLocaleInfoA(LCID locale, std::uint32_t type, const QString& text);

}  // namespace zev
