// The services the install sequence asks of the system besides the shared routines: registering a
// control or a self-registering library, and the system's short date format.
//
// Registering here means loading: a library that loads (its dependencies found, its initialisers run)
// counts as registered, and is unloaded again at once. A control file is looked up in the system folder
// (PastaDoSistema(), its name compared without regard to case) and otherwise by the library search
// path. The report control "Crystl32.OCX" is the print support that the report engine uses, so its
// name stands for that library here; the other controls the sequence names are not part of this
// platform and fail.
//
// The short date is the value "sShortDate" of HKEY_CURRENT_USER "Control Panel\International" in the
// registry store, which ConfiguracaoRegional::fromSystem() reads at each program's start-up.
#pragma once

#include <QString>
#include <cstdint>

namespace zev {

using LCID = std::uint32_t;
inline constexpr std::uint32_t LOCALE_SSHORTDATE = 31;

// 0 when the control file loads; non-zero otherwise.
long DllRegisterServer(const QString& controlFile);
// 0 when the library at fullPath (a path, never searched for) loads; non-zero otherwise.
long DLLSelfRegister(const QString& fullPath);

// The system's one locale; every locale id names it.
LCID GetSystemDefaultLCID();
// Writes the locale setting; only LOCALE_SSHORTDATE is held here. 0 on failure: another setting, an
// empty text or a store that cannot be written.
int SetLocaleInfoA(LCID locale, std::uint32_t type, const QString& text);

}  // namespace zev
