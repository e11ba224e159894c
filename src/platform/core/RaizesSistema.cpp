/*
 * Finds the system root from ZEV_SYSTEM_ROOT or from the user's data folder, checks it, and builds
 * paths under it. Every path builder goes through raizSistema, so a refused root makes all of them
 * empty instead of pointing somewhere else.
 */
#include "platform/core/RaizesSistema.h"

#include <QDir>
#include <QStandardPaths>

namespace zev {

namespace {

// The root as configured, before any check.
QString raizProposta()
{
    // A variable that is set but empty counts as unset, so the data folder is used instead.
    if (qEnvironmentVariableIsSet("ZEV_SYSTEM_ROOT") && !qEnvironmentVariableIsEmpty("ZEV_SYSTEM_ROOT"))
        return qEnvironmentVariable("ZEV_SYSTEM_ROOT");
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When Qt reports no writable data location, the home folder is used.
    if (data.isEmpty())
        data = QDir::homePath();
    return data + QStringLiteral("/zev7kq-sistema");
}

}  // namespace

std::optional<QString> motivoCaminhoRecusado(const QString& path)
{
    if (!path.startsWith(u'/'))
        return QStringLiteral("o caminho não é completo (deve começar por /)");
    if (path.contains(u':') || path.contains(u';'))
        return QStringLiteral("o caminho contém \":\" ou \";\"");
    return std::nullopt;
}

QString raizSistema()
{
    const QString root = raizProposta();
    if (motivoCaminhoRecusado(root))
        return {};
    // The check runs on the root as configured, and only then is the path cleaned: "/tmp//raiz/"
    // gives "/tmp/raiz", with no trailing separator.
    return QDir::cleanPath(root);
}

QString caminhoNaRaizSistema(const QString& relativePath)
{
    const QString root = raizSistema();
    return root.isEmpty() ? QString() : root + u'/' + relativePath;
}

QString arquivoRegistro()
{
    return caminhoNaRaizSistema(QStringLiteral("registro.txt"));
}

Resultado<void> confereRaizSistema()
{
    // This checks the same proposed root as raizSistema, so success here means raizSistema returns
    // a non-empty path.
    const QString root = raizProposta();
    const auto motivo = motivoCaminhoRecusado(root);
    if (!motivo)
        return Resultado<void>::sucesso();
    return FalhaOperacao{TipoFalha::Recusa, 0,
                         QStringLiteral("A pasta do sistema \"%1\" (ZEV_SYSTEM_ROOT) não pode ser usada: %2.")
                             .arg(root, *motivo)};
}

}  // namespace zev
