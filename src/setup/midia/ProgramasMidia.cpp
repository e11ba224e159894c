#include "setup/midia/ProgramasMidia.h"

#include <QFile>
#include <algorithm>

namespace zev {

namespace {

const QByteArray kCaminhoBibliotecas = QByteArrayLiteral("LD_LIBRARY_PATH");

QString pastaDoDAO(const QString& caminhoDAO)
{
    const qsizetype last = std::max(caminhoDAO.lastIndexOf(u'\\'), caminhoDAO.lastIndexOf(u'/'));
    return last < 0 ? QString() : caminhoDAO.left(last);
}

}  // namespace

QStringList ambienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO)
{
    QStringList pastas{caminhoSistema};
    const QString dao = pastaDoDAO(caminhoDAO);
    if (!dao.isEmpty() && dao != caminhoSistema)
        pastas.append(dao);
    return {QString::fromLatin1(kCaminhoBibliotecas) + u'=' + pastas.join(u':')};
}

void defineAmbienteProgramasInstalados(const QString& caminhoSistema, const QString& caminhoDAO)
{
    for (const QString& variavel : ambienteProgramasInstalados(caminhoSistema, caminhoDAO)) {
        const qsizetype igual = variavel.indexOf(u'=');
        qputenv(variavel.left(igual).toLatin1().constData(), QFile::encodeName(variavel.mid(igual + 1)));
    }
}

QString pastaPluginsInstalados(const QString& caminhoSistema)
{
    return caminhoSistema + u'/' + kPastaPlugins;
}

QByteArray textoQtConf(const QString& pastaPlugins)
{
    // Qt reads qt.conf as an INI file in UTF-8: a value in double quotes keeps its commas, semicolons
    // and blanks; inside them the backslash, the quote and the line breaks take an escape.
    QString valor = pastaPlugins;
    valor.replace(u'\\', QStringLiteral("\\\\"));
    valor.replace(u'"', QStringLiteral("\\\""));
    valor.replace(u'\n', QStringLiteral("\\n"));
    valor.replace(u'\r', QStringLiteral("\\r"));
    return QByteArrayLiteral("[Paths]\nPlugins = \"") + valor.toUtf8() + QByteArrayLiteral("\"\n");
}

}  // namespace zev
