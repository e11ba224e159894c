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

// The GET of the address: redirects only to addresses no less safe, never from a cache, and the body
// as the server holds it (its length is the announced one, and nothing is inflated here).
std::unique_ptr<QNetworkReply> pede(QNetworkAccessManager& rede, const QUrl& endereco)
{
    rede.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest pedido(endereco);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setRawHeader("Accept-Encoding", "identity");
    std::unique_ptr<QNetworkReply> reply(rede.get(pedido));
    reply->setReadBufferSize(kBufferLeitura);
    return reply;
}

// Why a transfer was given up before its end; more than one reason may turn up before the abort.
struct Abandono {
    bool lenta = false;
    bool esgotado = false;
    bool excedeu = false;
    bool falhaEscrita = false;

    bool algum() const { return lenta || esgotado || excedeu || falhaEscrita; }
};

// The body, written to the destination as it comes and never past the limit.
struct Corpo {
    QIODevice& destino;
    qint64 limite;
    qint64 tamanho = 0;  // written so far

    // Writes the block, unless it would take the body past the limit; false, with the reason marked,
    // when the block is refused or cannot be written.
    bool grava(const QByteArray& bloco, Abandono& abandono)
    {
        if (tamanho + bloco.size() > limite) {
            abandono.excedeu = true;
            return false;
        }
        if (destino.write(bloco) != bloco.size()) {
            abandono.falhaEscrita = true;
            return false;
        }
        tamanho += bloco.size();
        return true;
    }
};

// The reception of one reply: the body written as it arrives, under the rule's low-speed watch and
// ceiling, until the reply finishes.
class Recepcao {
  public:
    Recepcao(QNetworkReply& reply, Corpo& corpo, const RegraTransferencia& regra)
        : m_reply(reply), m_corpo(corpo), m_regra(regra)
    {
        m_teto.setSingleShot(true);
    }

    Abandono aguarda()
    {
        vigiaRitmo();
        acompanhaCorpo();
        QObject::connect(&m_reply, &QNetworkReply::finished, &m_loop, &QEventLoop::quit);
        m_janela.start(m_regra.janela);
        m_teto.start(m_regra.teto);
        if (!m_reply.isFinished())
            m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_janela.stop();
        m_teto.stop();
        // What the last handler left unread.
        if (!m_abandono.algum() && m_reply.bytesAvailable() > 0)
            m_corpo.grava(m_reply.readAll(), m_abandono);
        return m_abandono;
    }

  private:
    // The reply is aborted once the handler that found the fault has returned.
    void abortaDepois() { QMetaObject::invokeMethod(&m_reply, &QNetworkReply::abort, Qt::QueuedConnection); }

    // The low-speed rule: at the end of every window, what came during it is weighed. The ceiling ends
    // the whole transfer.
    void vigiaRitmo()
    {
        QObject::connect(&m_janela, &QTimer::timeout, &m_loop, [this] {
            if (m_recebidosNaJanela < m_regra.bytesMinimos) {
                m_abandono.lenta = true;
                abortaDepois();
            }
            m_recebidosNaJanela = 0;
        });
        QObject::connect(&m_teto, &QTimer::timeout, &m_loop, [this] {
            m_abandono.esgotado = true;
            abortaDepois();
        });
    }

    // The body goes to the destination as it arrives; an announced length above the limit ends the
    // transfer before any of it.
    void acompanhaCorpo()
    {
        QObject::connect(&m_reply, &QNetworkReply::metaDataChanged, &m_loop, [this] {
            const QVariant anunciado = m_reply.header(QNetworkRequest::ContentLengthHeader);
            if (anunciado.isValid() && anunciado.toLongLong() > m_corpo.limite) {
                m_abandono.excedeu = true;
                abortaDepois();
            }
        });
        QObject::connect(&m_reply, &QNetworkReply::readyRead, &m_loop, [this] {
            while (!m_abandono.algum() && m_reply.bytesAvailable() > 0) {
                const QByteArray bloco = m_reply.read(kBufferLeitura);
                m_recebidosNaJanela += bloco.size();
                if (!m_corpo.grava(bloco, m_abandono))
                    abortaDepois();
            }
        });
    }

    QNetworkReply& m_reply;
    Corpo& m_corpo;
    const RegraTransferencia& m_regra;
    QEventLoop m_loop;
    QTimer m_janela;
    qint64 m_recebidosNaJanela = 0;
    QTimer m_teto;
    Abandono m_abandono;
};

// The answer as the finished reply leaves it: received only when no reason to give up turned up, an
// HTTP status came, no network error other than an error status interrupted it and the body has the
// announced length.
RespostaHttp julga(const QNetworkReply& reply, const Corpo& corpo, const Abandono& abandono,
                   const RegraTransferencia& regra)
{
    RespostaHttp resposta;
    resposta.tamanhoCorpo = corpo.tamanho;
    resposta.excedeuLimite = abandono.excedeu;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant anunciado = reply.header(QNetworkRequest::ContentLengthHeader);
    if (abandono.lenta) {
        resposta.erro = QStringLiteral("a transferência ficou lenta demais (menos de %1 em %2)")
                            .arg(textoTamanho(regra.bytesMinimos), textoDuracao(regra.janela));
    } else if (abandono.esgotado) {
        resposta.erro =
            QStringLiteral("a transferência passou do tempo máximo de %1").arg(textoDuracao(regra.teto));
    } else if (abandono.excedeu) {
        resposta.erro = QStringLiteral("a resposta do servidor passa de %1").arg(textoTamanho(corpo.limite));
    } else if (abandono.falhaEscrita) {
        resposta.erro =
            QStringLiteral("não foi possível gravar a resposta: %1").arg(corpo.destino.errorString());
    } else if (!status.isValid()) {
        resposta.erro = reply.errorString();
    } else if (reply.error() != QNetworkReply::NoError && !erroDeStatus(reply.error())) {
        resposta.erro = QStringLiteral("a transferência foi interrompida: %1").arg(reply.errorString());
    } else if (anunciado.isValid() && anunciado.toLongLong() != resposta.tamanhoCorpo) {
        resposta.erro = QStringLiteral("a resposta chegou incompleta (%1 de %2)")
                            .arg(textoTamanho(resposta.tamanhoCorpo), textoTamanho(anunciado.toLongLong()));
    } else {
        resposta.recebida = true;
        resposta.status = status.toInt();
    }
    return resposta;
}

RespostaHttp busca(const QUrl& endereco, QIODevice& destino, qint64 limite, const RegraTransferencia& regra)
{
    if (!endereco.isValid() || endereco.isRelative()) {
        RespostaHttp resposta;
        resposta.erro = QStringLiteral("endereço inválido: %1").arg(endereco.toString());
        return resposta;
    }
    QNetworkAccessManager rede;
    const std::unique_ptr<QNetworkReply> reply = pede(rede, endereco);
    Corpo corpo{destino, limite};
    const Abandono abandono = Recepcao(*reply, corpo, regra).aguarda();
    return julga(*reply, corpo, abandono, regra);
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
