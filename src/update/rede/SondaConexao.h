// The connectivity probe: a TCP connection to a host and port that carries no data. Its outcome comes
// as a signal from the event loop: conectado(), then fechado() when the peer closes the connection,
// or falhou() when the connection cannot be made (refused, unknown host, no answer in time) or breaks.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

class QTcpSocket;

namespace zev {

class SondaConexao : public QObject {
    Q_OBJECT
  public:
    explicit SondaConexao(QObject* parent = nullptr);
    ~SondaConexao() override;

    // Starts the connection and returns at once. A probe under way is closed first.
    void conecta(const QString& host, quint16 porta,
                 std::chrono::milliseconds tempoLimite = std::chrono::milliseconds(15000));
    // Closes the connection; no signal follows.
    void fecha();

  Q_SIGNALS:
    void conectado();
    void falhou(const QString& motivo);
    void fechado();

  private:
    QTcpSocket* m_socket = nullptr;
    QTimer m_limite;
};

}  // namespace zev
