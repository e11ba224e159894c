#include "platform/core/RaizesSistema.h"

#include <QDir>
#include <QStandardPaths>

namespace zev {

QString raizSistema()
{
    const QString configured = qEnvironmentVariable("ZEV_SYSTEM_ROOT");
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir(configured).absolutePath());
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath();
    return QDir::cleanPath(data + QStringLiteral("/zev7kq-sistema"));
}

QString caminhoNaRaizSistema(const QString& relativePath)
{
    return raizSistema() + u'/' + relativePath;
}

QString arquivoRegistro()
{
    return caminhoNaRaizSistema(QStringLiteral("registro.txt"));
}

}  // namespace zev
