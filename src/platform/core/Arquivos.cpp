#include "platform/core/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zev {

namespace {

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<QString> substituiArquivo(const QString& source, const QString& target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return QStringLiteral("o arquivo %1 não existe").arg(source);
    if (!syncPath(source, O_RDONLY))
        return QStringLiteral("não foi possível gravar %1 no disco: %2")
            .arg(source, QString::fromLocal8Bit(std::strerror(errno)));
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return QStringLiteral("não foi possível renomear %1 para %2: %3")
            .arg(source, target, QString::fromLocal8Bit(std::strerror(errno)));
    // The new entry of the folder reaches the disk too; a failure here leaves a whole file either way.
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    return std::nullopt;
}

std::optional<QStringList> arquivosComPrefixo(const QString& folder, const QString& prefix)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    QStringList result;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().startsWith(prefix, Qt::CaseInsensitive))
            result.append(entry.fileName());
    return result;
}

QStringList arquivosDeNome(const QString& folder, const QString& name)
{
    QStringList result;
    for (const QString& file : arquivosComPrefixo(folder, name).value_or(QStringList()))
        if (file.size() == name.size())
            result.append(file);
    return result;
}

QString arquivoNaPasta(const QString& folder, const QString& name)
{
    const QStringList found = arquivosDeNome(folder, name);
    const QString chosen = found.isEmpty() || found.contains(name) ? name : found.first();
    return folder + u'/' + chosen;
}

}  // namespace zev
