#include "setup/midia/ProgramasMidia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zev {

namespace {

const QByteArray kCaminhoPlugin = QByteArrayLiteral("QT_QPA_PLATFORM_PLUGIN_PATH");
const QByteArray kCaminhoBibliotecas = QByteArrayLiteral("LD_LIBRARY_PATH");

QString pastaDoDAO(const QString& caminhoDAO)
{
    const qsizetype last = std::max(caminhoDAO.lastIndexOf(u'\\'), caminhoDAO.lastIndexOf(u'/'));
    return last < 0 ? QString() : caminhoDAO.left(last);
}

}  // namespace

void usaPluginDaMidia()
{
    // No application object yet, so the program's folder comes from the kernel.
    const QString programa = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (programa.isEmpty())
        return;
    const QString runtime = QFileInfo(programa).absolutePath() + QStringLiteral("/RunTime");
    if (!QDir(runtime).entryList({QStringLiteral("libq*.so")}, QDir::Files).isEmpty())
        qputenv(kCaminhoPlugin.constData(), QFile::encodeName(runtime));
}

QStringList ambienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO)
{
    QStringList pastas{caminhoSistema};
    const QString dao = pastaDoDAO(caminhoDAO);
    if (!dao.isEmpty() && dao != caminhoSistema)
        pastas.append(dao);
    return {QString::fromLatin1(kCaminhoBibliotecas) + u'=' + pastas.join(u':'),
            QString::fromLatin1(kCaminhoPlugin) + u'=' + caminhoSistema};
}

void defineAmbienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO)
{
    for (const QString& variavel : ambienteProgramasInstalados(caminhoSistema, caminhoDAO)) {
        const qsizetype igual = variavel.indexOf(u'=');
        qputenv(variavel.left(igual).toLatin1().constData(), QFile::encodeName(variavel.mid(igual + 1)));
    }
}

}  // namespace zev
