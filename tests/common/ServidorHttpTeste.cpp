#include "common/ServidorHttpTeste.h"

#include <QTcpSocket>

namespace zev::teste {

ServidorHttpTeste::ServidorHttpTeste()
{
    m_servidor.listen(QHostAddress::LocalHost, 0);
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_servidor.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { atende(socket); });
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

void ServidorHttpTeste::atende(QTcpSocket* socket)
{
    QByteArray recebido = socket->property("recebido").toByteArray() + socket->readAll();
    socket->setProperty("recebido", recebido);
    if (!recebido.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> linha = recebido.left(recebido.indexOf("\r\n")).split(' ');
    const QByteArray alvo = linha.value(1);
    m_pedidos.append(alvo);
    const QByteArray path = alvo.left(alvo.indexOf('?') < 0 ? alvo.size() : alvo.indexOf('?'));
    if (m_silenciosos.contains(path))
        return;
    const auto resposta = m_respostas.value(path, {404, kPaginaInexistente});
    socket->write("HTTP/1.1 " + QByteArray::number(resposta.status) + " X\r\nContent-Type: text/html\r\n" +
                  "Content-Length: " + QByteArray::number(resposta.corpo.size()) +
                  "\r\nConnection: close\r\n\r\n" + resposta.corpo);
    socket->disconnectFromHost();
}

quint16 portaFechada()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

}  // namespace zev::teste
