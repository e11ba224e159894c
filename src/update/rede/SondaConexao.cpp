/*
 * Makes a TCP connection attempt and reports the outcome through signals. A single-shot timer
 * bounds the attempt until it connects. fecha tears down the current socket, and each socket's
 * handlers check that it is still current, so signals from a replaced socket are ignored.
 */
#include "update/rede/SondaConexao.h"

#include <QTcpSocket>

namespace zev {

SondaConexao::SondaConexao(QObject* parent) : QObject(parent)
{
    m_limite.setSingleShot(true);
    connect(&m_limite, &QTimer::timeout, this, [this] {
        fecha();
        Q_EMIT falhou(QStringLiteral("tempo esgotado"));
    });
}

SondaConexao::~SondaConexao()
{
    fecha();
}

void SondaConexao::conecta(const QString& host, quint16 porta, std::chrono::milliseconds tempoLimite)
{
    fecha();
    m_socket = new QTcpSocket(this);
    QTcpSocket* socket = m_socket;
    connect(socket, &QTcpSocket::connected, this, [this] {
        // Once connected, the time limit no longer applies, and the connection stays open until
        // closed.
        m_limite.stop();
        Q_EMIT conectado();
    });
    // The peer ending the connection is a close, not a failure.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        if (socket != m_socket || error == QAbstractSocket::RemoteHostClosedError)
            return;
        const QString motivo = socket->errorString();
        fecha();
        Q_EMIT falhou(motivo);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket != m_socket)
            return;
        fecha();
        Q_EMIT fechado();
    });
    m_limite.start(tempoLimite);
    socket->connectToHost(host, porta);
}

void SondaConexao::fecha()
{
    m_limite.stop();
    if (!m_socket)
        return;
    QTcpSocket* socket = m_socket;
    // The socket is cleared and disconnected before abort, so abort's own signals reach no
    // handler. deleteLater is used because this may run inside one of the socket's signals.
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace zev
