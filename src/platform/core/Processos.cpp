#include "platform/core/Processos.h"

#include <QProcess>

namespace zev {

QStringList divideLinhaComando(const QString& commandLine)
{
    return QProcess::splitCommand(commandLine);
}

bool iniciaPrograma(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.trimmed().isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool iniciaLinhaComando(const QString& commandLine, const QString& workingFolder)
{
    QStringList parts = divideLinhaComando(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return iniciaPrograma(program, parts, workingFolder);
}

}  // namespace zev
