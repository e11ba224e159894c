/*
 * Runs one GET to its end inside a local event loop that a single-shot timer can cut short. The
 * timer flags the time-out and aborts the reply, and the reply's finished signal ends the loop.
 * The outcome is then sorted: the time-out first, then whether an HTTP status arrived, then the
 * network error text.
 */
#include "platform/core/BuscaHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zev {

RespostaHttp buscaHttp(const QUrl& endereco, std::chrono::milliseconds tempoLimite)
{
    RespostaHttp resposta;
    if (!endereco.isValid() || endereco.isRelative()) {
        resposta.erro = QStringLiteral("endereço inválido: %1").arg(endereco.toString());
        return resposta;
    }
    QNetworkAccessManager rede;
    rede.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest pedido(endereco);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = rede.get(pedido);

    QEventLoop loop;
    QTimer limite;
    limite.setSingleShot(true);
    bool esgotado = false;
    QObject::connect(&limite, &QTimer::timeout, &loop, [&] {
        esgotado = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limite.start(tempoLimite);
    // Skipped when the reply has already finished, since no later finished signal would come to
    // end the loop before the time-out.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    limite.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The time-out is tested before the status because an aborted reply may already carry a status
    // from headers that arrived in time.
    if (esgotado) {
        resposta.erro = QStringLiteral("o servidor não respondeu a tempo");
    } else if (status.isValid()) {
        resposta.recebida = true;
        resposta.status = status.toInt();
        resposta.corpo = reply->readAll();
    } else {
        resposta.erro = reply->errorString();
    }
    delete reply;
    return resposta;
}

}  // namespace zev
