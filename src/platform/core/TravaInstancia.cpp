/*
 * Keeps one copy of a program running by taking a non-blocking exclusive flock on an open lock
 * file and holding the descriptor until libera or the destructor. adquire sorts each failure into
 * another running copy or a system error, and saves the system's text for the latter in m_motivo.
 */
#include "platform/core/TravaInstancia.h"

#include <QDir>
#include <QStandardPaths>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zev {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

TravaInstancia::~TravaInstancia()
{
    libera();
}

TravaInstancia::Resultado TravaInstancia::adquire(const QString& path)
{
    // Any lock held from an earlier call is dropped first, so the object never keeps two
    // descriptors open.
    libera();
    m_motivo.clear();
    // Close-on-exec: a program started by this one must not inherit, and so keep, the lock.
    int fd;
    // A signal that interrupts open is not a failure; the call is simply retried.
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_motivo = systemReason(errno);
        return Resultado::Falha;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        // A live holder is not a Falha, so motivo stays empty for this result.
        if (error == EWOULDBLOCK)
            return Resultado::OutraEmExecucao;
        m_motivo = systemReason(error);
        return Resultado::Falha;
    }
    m_fd = fd;
    return Resultado::Adquirida;
}

void TravaInstancia::libera()
{
    if (m_fd >= 0) {
        ::close(m_fd);  // closing the only descriptor of the open file releases its lock
        m_fd = -1;
    }
}

QString arquivoTravaPrograma(const QString& programName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(programName + QStringLiteral(".lock"));
}

}  // namespace zev
