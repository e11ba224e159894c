#include "platform/forms/AbreNoSistema.h"

#include "platform/core/Processos.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>
#include <utility>

namespace zev {

namespace {

AbridorSistema g_abridor;

// Starts the desktop's opener (xdg-open) on url, in the environment of a program that is not ours;
// nothing when the desktop has no such opener.
std::optional<bool> abreComXdgOpen(const QUrl& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return std::nullopt;
    QProcess processo;
    processo.setProgram(opener);
    processo.setArguments({QString::fromLatin1(url.toEncoded())});
    processo.setProcessEnvironment(ambienteProgramaExterno());
    processo.setStandardInputFile(QProcess::nullDevice());
    return processo.startDetached();
}

// Qt's desktop services start what they find (a browser named by $BROWSER, the desktop's own opener)
// with this process's environment as it stands: the suite's variables are taken out of it for the
// length of the call, and put back after.
class SemVariaveisDaSuite {
  public:
    SemVariaveisDaSuite()
    {
        for (const QString& name : variaveisBibliotecasDaSuite()) {
            const QByteArray variable = name.toLatin1();
            if (!qEnvironmentVariableIsSet(variable.constData()))
                continue;
            m_guardadas.append({variable, qgetenv(variable.constData())});
            qunsetenv(variable.constData());
        }
    }
    ~SemVariaveisDaSuite()
    {
        for (const auto& [variable, value] : m_guardadas)
            qputenv(variable.constData(), value);
    }
    SemVariaveisDaSuite(const SemVariaveisDaSuite&) = delete;
    SemVariaveisDaSuite& operator=(const SemVariaveisDaSuite&) = delete;

  private:
    QList<std::pair<QByteArray, QByteArray>> m_guardadas;
};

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
    const SemVariaveisDaSuite semVariaveis;
    return QDesktopServices::openUrl(url);
}

void setAbridorSistema(AbridorSistema abridor)
{
    g_abridor = std::move(abridor);
}

}  // namespace zev
