// A small HTTP server for the tests, on 127.0.0.1 only: answers GET requests from a table of paths,
// 404 with a fixed page for any other path, and records every request target as it arrived.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

namespace zev::teste {

class ServidorHttpTeste : public QObject {
    Q_OBJECT
  public:
    static inline const QByteArray kPaginaInexistente = "<html><body>404 - Arquivo inexistente</body></html>";

    ServidorHttpTeste();
    quint16 porta() const { return m_servidor.serverPort(); }
    QString endereco() const;  // "http://127.0.0.1:<port>"

    // path: the request target without the query ("/AOL/ZEV7KQ/Dados/Zev7kq.rp_").
    void responde(const QByteArray& path, const QByteArray& corpo, int status = 200);
    void remove(const QByteArray& path);
    // Requests to the path are read and never answered.
    void silencia(const QByteArray& path);

    const QList<QByteArray>& pedidos() const { return m_pedidos; }  // request targets, in order
    void limpaPedidos() { m_pedidos.clear(); }

  private:
    void atende(QTcpSocket* socket);
    struct Resposta {
        int status;
        QByteArray corpo;
    };
    QTcpServer m_servidor;
    QHash<QByteArray, Resposta> m_respostas;
    QList<QByteArray> m_silenciosos;
    QList<QByteArray> m_pedidos;
};

// A port of 127.0.0.1 where nothing listens (taken, then freed).
quint16 portaFechada();

}  // namespace zev::teste
