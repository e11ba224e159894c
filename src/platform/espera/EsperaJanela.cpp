#include "platform/espera/EsperaJanela.h"

#include "platform/core/Processos.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>
#include <cerrno>
#include <csignal>

namespace zev {

namespace {

constexpr char kVariavel[] = "ZEV_AVISO_JANELA";
// One slice of the wait: the loop checks the connection, the child's end and the limit in turn.
constexpr int kFatiaMs = 50;

}  // namespace

bool processoTerminou(qint64 pid)
{
    if (pid <= 0)
        return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    // Orphaned by the detached start, the child may stay a zombie until its new parent reaps it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    if (end < 0 || end + 2 >= text.size())
        return false;
    const char state = text[end + 2];
    return state == 'Z' || state == 'X';
}

ResultadoEspera iniciaEEspera(const QString& program, const QStringList& arguments, int limitMs,
                              bool waitForWindow)
{
    if (program.trimmed().isEmpty())
        return ResultadoEspera::NaoIniciado;
    QLocalServer server;
    // Only the suite's programs are waited for: they keep its library variables.
    QProcessEnvironment environment = ambienteProgramaDaSuite();
    environment.remove(QString::fromLatin1(kVariavel));
    if (waitForWindow) {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        const QString name =
            QStringLiteral("zev-janela-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (server.listen(name))
            environment.insert(QString::fromLatin1(kVariavel), server.fullServerName());
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return ResultadoEspera::NaoIniciado;

    const QDeadlineTimer deadline =
        limitMs > 0 ? QDeadlineTimer(limitMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    for (;;) {
        if (server.isListening()) {
            server.waitForNewConnection(kFatiaMs);
            if (server.hasPendingConnections())
                return ResultadoEspera::JanelaMostrada;
        }
        if (processoTerminou(pid)) {
            // A child that showed its window and ended at once has still shown it.
            if (server.isListening())
                server.waitForNewConnection(0);
            return server.hasPendingConnections() ? ResultadoEspera::JanelaMostrada
                                                  : ResultadoEspera::Terminou;
        }
        if (deadline.hasExpired())
            return ResultadoEspera::TempoEsgotado;
        if (!server.isListening())
            QThread::msleep(kFatiaMs);  // nothing to listen on: poll for the end alone
    }
}

void avisaPaiJanelaMostrada()
{
    const QString name = qEnvironmentVariable(kVariavel);
    if (name.isEmpty())
        return;
    qunsetenv(kVariavel);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(5000))
        return;
    socket.write("1");
    socket.waitForBytesWritten(5000);
    socket.disconnectFromServer();
}

}  // namespace zev
