#include "platform/forms/AbreNoSistema.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

namespace zev {

namespace {

AbridorSistema g_abridor;

// The installed program runs on the suite's own Qt, named by these two variables; a program the
// desktop opens must find its own.
const QString kVariaveisDoPrograma[] = {QStringLiteral("LD_LIBRARY_PATH"),
                                        QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH")};

// Starts the desktop's opener (xdg-open) on url, in the program's environment without the variables
// above; nothing when the desktop has no such opener.
std::optional<bool> abreComXdgOpen(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return std::nullopt;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& variavel : kVariaveisDoPrograma)
        ambiente.remove(variavel);
    QProcess processo;
    processo.setProgram(opener);
    processo.setArguments({QString::fromLatin1(url.toEncoded())});
    processo.setProcessEnvironment(ambiente);
    processo.setStandardInputFile(QProcess::nullDevice());
    return processo.startDetached();
}

}  // namespace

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
    if (const auto aberto = abreComXdgOpen(url))
        return *aberto;
    return QDesktopServices::openUrl(url);
}

void setAbridorSistema(AbridorSistema abridor)
{
    g_abridor = std::move(abridor);
}

}  // namespace zev
