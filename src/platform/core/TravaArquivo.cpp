/*
 * Takes an exclusive flock on a lock file and keeps it through the descriptor held in m_fd, which
 * is closed only by the destructor, and builds a program's lock path under the run-time folder.
 */
#include "platform/core/TravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zev {

TravaArquivo::~TravaArquivo()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TravaArquivo::adquire(const QString& file)
{
    // A holder that already has the lock keeps it; the file passed here is then ignored.
    if (m_fd >= 0)
        return true;
    QDir().mkpath(QFileInfo(file).absolutePath());
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for its holder to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

QString arquivoTravaPrograma(const QString& programName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(programName + QStringLiteral(".lock"));
}

}  // namespace zev
