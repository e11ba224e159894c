#include "setup/installer/Destino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <sys/stat.h>

namespace zev {

QString destinoPadrao()
{
    return QDir(QDir::homePath()).filePath(QString::fromLatin1(kNomePastaPrograma));
}

QString raizDaUnidade(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const QString home = QDir::cleanPath(QDir::homePath());
    if (clean == home || clean.startsWith(home + u'/'))
        return home;
    QString existing = clean;
    while (!existing.isEmpty() && !QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        existing = parent;
    }
    const QStorageInfo storage(existing.isEmpty() ? QStringLiteral("/") : existing);
    return storage.isValid() ? storage.rootPath() : QStringLiteral("/");
}

bool mesmaUnidade(const QString& a, const QString& b)
{
    return raizDaUnidade(a) == raizDaUnidade(b);
}

ChecagemDestino checaDestino(const QString& path)
{
    if (path.isEmpty())
        return ChecagemDestino::Vazio;
    if (!QDir::isAbsolutePath(path))
        return ChecagemDestino::Incompleto;
    return ChecagemDestino::Valido;
}

QString mensagemDestino(ChecagemDestino checagem)
{
    switch (checagem) {
    case ChecagemDestino::Vazio:
        return QStringLiteral("Digite o nome da pasta !");
    case ChecagemDestino::Incompleto:
        return QStringLiteral("Digite o caminho completo da pasta, inclusive com o unidade. Ex.: C:\\XXX.");
    case ChecagemDestino::Valido:
        break;
    }
    return {};
}

QString pastaDaEscolha(const QString& path)
{
    const QString ending = u'/' + QString::fromLatin1(kNomePastaPrograma);
    if (path.endsWith(ending, Qt::CaseInsensitive))
        return path.left(path.size() - ending.size() + 1);
    return path;
}

QString destinoNaPasta(const QString& folder)
{
    return folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) +
           QString::fromLatin1(kNomePastaPrograma);
}

QString perguntaCriarPasta(const QString& path)
{
    return QStringLiteral("A pasta de destino não existe. \r\n\r\n") + path +
           QStringLiteral("\r\n\r\nDeseja criar a nova pasta ?");
}

QString mensagemFalhaCriacao(const QString& path)
{
    return QStringLiteral("Não foi possível criar a pasta de destino. \r\n\r\n") + path +
           QStringLiteral("\r\n\r\nDigite um nome válido para a pasta.");
}

bool CriaPastaDestino(const QString& path)
{
    // "/" is the one separator; a backslash is a character of a folder name. A path that ends with a
    // backslash still gets the closing "/", so the typed folder itself is made too.
    const QString text = path.endsWith(u'/') ? path : path + u'/';
    // A "." or ".." would have folders made on the way that lie outside the typed folder's own chain
    // (for "x/../y", "x"), and the typed text would not name the folder that was made: such a path is
    // no valid folder name.
    const QStringList nomes = text.split(u'/');
    if (nomes.contains(QStringLiteral(".")) || nomes.contains(QStringLiteral("..")))
        return false;
    // Every prefix that ends just before a separator, the drive (the first one) left out.
    bool drive = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'/')
            continue;
        if (drive) {
            drive = false;
            continue;
        }
        const QString folder = text.left(i);
        if (folder.isEmpty() || QFileInfo(folder).isDir())
            continue;
        // Never writable by group or others, whatever the umask.
        if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0)
            return false;
    }
    return true;
}

}  // namespace zev
