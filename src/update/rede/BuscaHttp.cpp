#include "update/rede/BuscaHttp.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace zev {

namespace {

// Qt holds no more than this of a body that has not been read yet.
constexpr qint64 kBufferLeitura = 256 * 1024;

// The errors that Qt also reports for an HTTP answer that came whole with an error status (404, 500 and
// the like): the body of such an answer is still the server's answer.
bool erroDeStatus(QNetworkReply::NetworkError erro)
{
    return (erro >= QNetworkReply::ContentAccessDenied && erro <= QNetworkReply::UnknownContentError) ||
           (erro >= QNetworkReply::InternalServerError && erro <= QNetworkReply::UnknownServerError);
}

QString textoTamanho(qint64 bytes)
{
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString textoDuracao(std::chrono::milliseconds duracao)
{
    const qint64 ms = duracao.count();
    return ms % 1000 == 0 ? QStringLiteral("%1 s").arg(ms / 1000) : QStringLiteral("%1 ms").arg(ms);
}

RespostaHttp busca(const QUrl& endereco, QIODevice& destino, qint64 limite, const RegraTransferencia& regra)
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
    // The body as the server holds it: its length is the announced one, and nothing is inflated here.
    pedido.setRawHeader("Accept-Encoding", "identity");
    std::unique_ptr<QNetworkReply> reply(rede.get(pedido));
    reply->setReadBufferSize(kBufferLeitura);

    QEventLoop loop;
    // The low-speed rule: at the end of every window, what came during it is weighed.
    QTimer janela;
    qint64 recebidosNaJanela = 0;
    QTimer teto;
    teto.setSingleShot(true);
    bool lenta = false;
    bool esgotado = false;
    bool excedeu = false;
    bool falhaEscrita = false;
    // The reply is aborted once the handler that found the fault has returned.
    const auto abandona = [&](bool* motivo) {
        *motivo = true;
        QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(&janela, &QTimer::timeout, &loop, [&] {
        if (recebidosNaJanela < regra.bytesMinimos)
            abandona(&lenta);
        recebidosNaJanela = 0;
    });
    QObject::connect(&teto, &QTimer::timeout, &loop, [&] { abandona(&esgotado); });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant anunciado = reply->header(QNetworkRequest::ContentLengthHeader);
        if (anunciado.isValid() && anunciado.toLongLong() > limite)
            abandona(&excedeu);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        while (!excedeu && !falhaEscrita && !lenta && !esgotado && reply->bytesAvailable() > 0) {
            const QByteArray bloco = reply->read(kBufferLeitura);
            recebidosNaJanela += bloco.size();
            if (resposta.tamanhoCorpo + bloco.size() > limite) {
                abandona(&excedeu);
            } else if (destino.write(bloco) != bloco.size()) {
                abandona(&falhaEscrita);
            } else {
                resposta.tamanhoCorpo += bloco.size();
            }
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    janela.start(regra.janela);
    teto.start(regra.teto);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    janela.stop();
    teto.stop();
    if (!excedeu && !falhaEscrita && !esgotado && !lenta && reply->bytesAvailable() > 0) {
        const QByteArray resto = reply->readAll();
        if (resposta.tamanhoCorpo + resto.size() > limite)
            excedeu = true;
        else if (destino.write(resto) != resto.size())
            falhaEscrita = true;
        else
            resposta.tamanhoCorpo += resto.size();
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant anunciado = reply->header(QNetworkRequest::ContentLengthHeader);
    resposta.excedeuLimite = excedeu;
    if (lenta) {
        resposta.erro = QStringLiteral("a transferência ficou lenta demais (menos de %1 em %2)")
                            .arg(textoTamanho(regra.bytesMinimos), textoDuracao(regra.janela));
    } else if (esgotado) {
        resposta.erro =
            QStringLiteral("a transferência passou do tempo máximo de %1").arg(textoDuracao(regra.teto));
    } else if (excedeu) {
        resposta.erro = QStringLiteral("a resposta do servidor passa de %1").arg(textoTamanho(limite));
    } else if (falhaEscrita) {
        resposta.erro = QStringLiteral("não foi possível gravar a resposta: %1").arg(destino.errorString());
    } else if (!status.isValid()) {
        resposta.erro = reply->errorString();
    } else if (reply->error() != QNetworkReply::NoError && !erroDeStatus(reply->error())) {
        resposta.erro = QStringLiteral("a transferência foi interrompida: %1").arg(reply->errorString());
    } else if (anunciado.isValid() && anunciado.toLongLong() != resposta.tamanhoCorpo) {
        resposta.erro = QStringLiteral("a resposta chegou incompleta (%1 de %2)")
                            .arg(textoTamanho(resposta.tamanhoCorpo), textoTamanho(anunciado.toLongLong()));
    } else {
        resposta.recebida = true;
        resposta.status = status.toInt();
    }
    return resposta;
}

}  // namespace

RespostaHttp buscaHttp(const QUrl& endereco, qint64 limite, const RegraTransferencia& regra)
{
    QByteArray corpo;
    QBuffer buffer(&corpo);
    buffer.open(QIODevice::WriteOnly);
    RespostaHttp resposta = busca(endereco, buffer, limite, regra);
    buffer.close();
    if (resposta.recebida)
        resposta.corpo = std::move(corpo);
    return resposta;
}

RespostaHttp buscaHttpEmArquivo(const QUrl& endereco, QIODevice& destino, qint64 limite,
                                const RegraTransferencia& regra)
{
    return busca(endereco, destino, limite, regra);
}

}  // namespace zev
