/*
 * Reads registry values through RegistroSistema and starts the system-information tool.
 * GetKeyValue feeds localizaInfoSistema, which tries two keys in order, and iniciaInfoSistema
 * starts whichever form was found.
 */
#include "shell/core/InfoSistema.h"

#include "platform/core/Arquivos.h"
#include "platform/core/Processos.h"
#include "platform/core/RegistroSistema.h"

#include <QFileInfo>

namespace zev {

bool GetKeyValue(const RegistroSistema& registro, const QString& root, const QString& keyPath,
                 const QString& valueName, QString& text)
{
    const std::optional<QString> value = registro.leValor(root, keyPath, valueName);
    // The output is cleared on a miss, so a caller never sees text left over from an earlier read.
    text = value.value_or(QString());
    return value.has_value();
}

std::optional<ProgramaInfoSistema> localizaInfoSistema(const RegistroSistema& registro)
{
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE");
    QString text;
    if (GetKeyValue(registro, root, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), text))
        return ProgramaInfoSistema{true, text};
    if (GetKeyValue(registro, root, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                    QStringLiteral("MSINFO"), text)) {
        const QString program = caminhoEm(text, QStringLiteral("MSINFO32.EXE"));
        // For the second key only, the file is checked, so a folder without the program falls
        // through to nullopt.
        if (QFileInfo(program).isFile())
            return ProgramaInfoSistema{false, program};
    }
    return std::nullopt;
}

bool iniciaInfoSistema(const RegistroSistema& registro)
{
    const auto tool = localizaInfoSistema(registro);
    if (!tool)
        return false;
    // A command line is started as one text, and a program path is started with an empty argument
    // list.
    return tool->linhaComando ? iniciaLinhaComando(tool->texto) : iniciaPrograma(tool->texto, {});
}

}  // namespace zev
