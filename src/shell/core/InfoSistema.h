// The registry reads of the about box and the search for the system-information tool.
#pragma once

#include <QString>
#include <optional>

namespace zev {

class RegistroSistema;

// Reads one text value of the registry store; false (and an empty text) when the key or the value is
// missing.
bool GetKeyValue(const RegistroSistema& registro, const QString& root, const QString& keyPath,
                 const QString& valueName, QString& text);

// The system-information tool, as found in the registry store: the command line of value "PATH" under
// HKEY_LOCAL_MACHINE "SOFTWARE\Microsoft\Shared Tools\MSINFO", else MSINFO32.EXE of the folder in value
// "MSINFO" under "SOFTWARE\Microsoft\Shared Tools Location" when that file exists.
struct ProgramaInfoSistema {
    bool linhaComando = false;  // true: texto is a command line; false: the path of the program
    QString texto;
};
std::optional<ProgramaInfoSistema> localizaInfoSistema(const RegistroSistema& registro);

// Starts the tool without a shell; false when none is found or it cannot be started.
bool iniciaInfoSistema(const RegistroSistema& registro);

inline const QString kInfoSistemaIndisponivel =
    QStringLiteral("System Information Is Unavailable At This Time");

}  // namespace zev
