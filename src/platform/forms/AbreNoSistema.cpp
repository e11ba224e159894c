#include "platform/forms/AbreNoSistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

namespace zev {

namespace {
AbridorSistema g_abridor;
}

QUrl enderecoParaAbrir(const QString& pathOrAddress)
{
    // A scheme of two or more letters ("http:", "mailto:"); one letter would be a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(pathOrAddress).hasMatch())
        return QUrl(pathOrAddress, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(pathOrAddress)));
}

bool abreNoSistema(const QString& pathOrAddress)
{
    const QUrl url = enderecoParaAbrir(pathOrAddress);
    if (g_abridor)
        return g_abridor(url);
    return QDesktopServices::openUrl(url);
}

void setAbridorSistema(AbridorSistema abridor)
{
    g_abridor = std::move(abridor);
}

}  // namespace zev
