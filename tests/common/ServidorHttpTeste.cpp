/*
 * Serves canned HTTP responses on a local port the system chooses. Each request's path, without
 * its query, selects a stored response, or a 404 when none is stored. A request is gathered per
 * socket in a dynamic property until the blank line that ends its headers, and its target is
 * logged. The response is then sent whole, one byte per timer tick, chunked, or followed by zeros
 * produced as the socket drains. Silenced paths get no answer.
 */
#include "common/ServidorHttpTeste.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace zev::teste {

ServidorHttpTeste::ServidorHttpTeste()
{
    // Port 0 lets the system pick a free port.
    m_servidor.listen(QHostAddress::LocalHost, 0);
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_servidor.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { atende(socket); });
            // A socket is deleted once the peer disconnects, so dropped connections are freed.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString ServidorHttpTeste::endereco() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(porta());
}

void ServidorHttpTeste::responde(const QByteArray& path, const QByteArray& corpo, int status)
{
    m_respostas.insert(path, {status, corpo});
}

void ServidorHttpTeste::remove(const QByteArray& path)
{
    m_respostas.remove(path);
}

void ServidorHttpTeste::silencia(const QByteArray& path)
{
    m_silenciosos.append(path);
}

void ServidorHttpTeste::respondeCortado(const QByteArray& path, qint64 anunciado, const QByteArray& corpo)
{
    // Fields are status, body, announced length and zeros: the announced length may differ from
    // the body, so the client sees a cut response.
    m_respostas.insert(path, {200, corpo, anunciado, 0});
}

void ServidorHttpTeste::respondeZeros(const QByteArray& path, qint64 anunciado, qint64 total)
{
    m_respostas.insert(path, {200, {}, anunciado, total});
}

void ServidorHttpTeste::respondeGotejando(const QByteArray& path, qint64 anunciado, const QByteArray& corpo,
                                          int intervaloMs)
{
    Resposta resposta{200, corpo, anunciado, 0};
    resposta.gotejo = intervaloMs;
    m_respostas.insert(path, resposta);
}

void ServidorHttpTeste::respondeEmPedacos(const QByteArray& path, const QByteArray& corpo, qint64 pedaco,
                                          bool termina)
{
    Resposta resposta{200, corpo, -1, 0};
    resposta.pedaco = pedaco;
    resposta.termina = termina;
    m_respostas.insert(path, resposta);
}

void ServidorHttpTeste::goteja(QTcpSocket* socket, QByteArray restante, int intervaloMs)
{
    QPointer<QTcpSocket> vivo(socket);
    // QPointer guards against the socket being deleted before the timer fires; each tick sends one
    // byte and schedules the next, and disconnects once nothing remains.
    QTimer::singleShot(intervaloMs, this, [this, vivo, restante, intervaloMs] {
        if (!vivo || vivo->state() != QAbstractSocket::ConnectedState)
            return;
        if (restante.isEmpty()) {
            vivo->disconnectFromHost();
            return;
        }
        vivo->write(restante.left(1));
        goteja(vivo, restante.mid(1), intervaloMs);
    });
}

void ServidorHttpTeste::enviaZeros(QTcpSocket* socket)
{
    static const QByteArray bloco(256 * 1024, '\0');
    qint64 restante = socket->property("zeros").toLongLong();
    // Never more than a few blocks wait in the socket: the body is made as it is taken.
    while (restante > 0 && socket->bytesToWrite() < 4 * bloco.size() &&
           socket->state() == QAbstractSocket::ConnectedState) {
        // With 600 KiB left, for example, parts of 256, 256 and 88 KiB are written, since fewer
        // than four blocks are waiting.
        const qint64 parte = std::min<qint64>(restante, bloco.size());
        socket->write(bloco.constData(), parte);
        restante -= parte;
        m_zerosEnviados += parte;
    }
    socket->setProperty("zeros", restante);
    // Disconnects only after the last part; until then each bytesWritten signal calls this again.
    if (restante == 0)
        socket->disconnectFromHost();
}

void ServidorHttpTeste::atende(QTcpSocket* socket)
{
    QByteArray recebido = socket->property("recebido").toByteArray() + socket->readAll();
    socket->setProperty("recebido", recebido);
    if (!recebido.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> linha = recebido.left(recebido.indexOf("\r\n")).split(' ');
    const QByteArray alvo = linha.value(1);
    m_pedidos.append(alvo);
    // The query is cut off, so "/a?x=1" and "/a" share one response, while the full target stays
    // in m_pedidos.
    const QByteArray path = alvo.left(alvo.indexOf('?') < 0 ? alvo.size() : alvo.indexOf('?'));
    if (m_silenciosos.contains(path))
        return;
    const auto resposta = m_respostas.value(path, {404, kPaginaInexistente});
    // -2 stands for the body's real size; any other value is announced as given, and a negative
    // one sends no Content-Length.
    const qint64 anunciado = resposta.anunciado == -2 ? resposta.corpo.size() : resposta.anunciado;
    if (resposta.gotejo > 0) {
        socket->write("HTTP/1.1 200 X\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(anunciado) + "\r\nConnection: close\r\n\r\n");
        goteja(socket, resposta.corpo, resposta.gotejo);
        return;
    }
    if (resposta.pedaco > 0) {
        QByteArray corpo;
        for (qsizetype i = 0; i < resposta.corpo.size(); i += resposta.pedaco) {
            const QByteArray parte = resposta.corpo.mid(i, resposta.pedaco);
            // Each chunk is its size in hex, CRLF, the data and CRLF: with pedaco 4, a 10-byte
            // body gives chunks of 4, 4 and 2.
            corpo += QByteArray::number(parte.size(), 16) + "\r\n" + parte + "\r\n";
        }
        // Without the final zero chunk, the response is left unfinished and the socket stays open.
        if (resposta.termina)
            corpo += "0\r\n\r\n";
        socket->write("HTTP/1.1 200 X\r\nContent-Type: application/octet-stream\r\n"
                      "Transfer-Encoding: chunked\r\n\r\n" +
                      corpo);
        if (resposta.termina)
            socket->disconnectFromHost();
        return;
    }
    socket->write(
        "HTTP/1.1 " + QByteArray::number(resposta.status) + " X\r\nContent-Type: text/html\r\n" +
        (anunciado >= 0 ? "Content-Length: " + QByteArray::number(anunciado) + "\r\n" : QByteArray()) +
        "Connection: close\r\n\r\n" + resposta.corpo);
    // Zeros follow the headers and any body; the remaining count lives on the socket, so
    // enviaZeros resumes on each bytesWritten.
    if (resposta.zeros > 0) {
        socket->setProperty("zeros", resposta.zeros);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { enviaZeros(socket); });
        enviaZeros(socket);
        return;
    }
    socket->disconnectFromHost();
}

quint16 portaFechada()
{
    // The server closes when it goes out of scope, so the returned port was free a moment ago and
    // now has nothing listening.
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

}  // namespace zev::teste
