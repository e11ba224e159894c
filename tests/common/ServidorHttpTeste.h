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
    // The answer announces `anunciado` bytes (no Content-Length when negative), sends `corpo`, then
    // closes the connection.
    void respondeCortado(const QByteArray& path, qint64 anunciado, const QByteArray& corpo);
    // The answer streams `total` zero bytes, written only as the client takes them, announcing
    // `anunciado` bytes (no Content-Length when negative).
    void respondeZeros(const QByteArray& path, qint64 anunciado, qint64 total);
    qint64 zerosEnviados() const { return m_zerosEnviados; }
    // The answer announces `anunciado` bytes and sends `corpo` one byte every `intervaloMs`, then closes.
    void respondeGotejando(const QByteArray& path, qint64 anunciado, const QByteArray& corpo,
                           int intervaloMs);
    // The answer comes with chunked transfer encoding (no Content-Length), in chunks of `pedaco` bytes;
    // the last chunk is sent only when `termina`: otherwise the connection stays open after the body.
    void respondeEmPedacos(const QByteArray& path, const QByteArray& corpo, qint64 pedaco, bool termina);

    const QList<QByteArray>& pedidos() const { return m_pedidos; }  // request targets, in order
    void limpaPedidos() { m_pedidos.clear(); }

  private:
    void atende(QTcpSocket* socket);
    struct Resposta {
        int status;
        QByteArray corpo;
        qint64 anunciado = -2;  // -2: the body's own length; -1: none
        qint64 zeros = 0;       // zero bytes streamed after the body
        int gotejo = 0;         // > 0: the body goes one byte every gotejo ms
        qint64 pedaco = 0;      // > 0: chunked, in pieces of this size
        bool termina = true;    // chunked: the last chunk is sent
    };
    void goteja(QTcpSocket* socket, QByteArray restante, int intervaloMs);
    void enviaZeros(QTcpSocket* socket);
    QTcpServer m_servidor;
    QHash<QByteArray, Resposta> m_respostas;
    QList<QByteArray> m_silenciosos;
    QList<QByteArray> m_pedidos;
    qint64 m_zerosEnviados = 0;
};

// A port of 127.0.0.1 where nothing listens (taken, then freed).
quint16 portaFechada();

}  // namespace zev::teste
