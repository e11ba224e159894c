// The HTTP fetch: one GET, run to its end before the call returns (a local event loop keeps the
// program's windows painted meanwhile; they take no input). It knows nothing of what it fetches.
//
// Every transfer ends: one that receives fewer than RegraTransferencia::bytesMinimos bytes in any
// window of RegraTransferencia::janela fails (nothing at all counts too, before the answer's headers as
// after), and so does one still running after RegraTransferencia::teto.
//
// An answer counts as received only when it came whole: the transfer ended without a network error
// and, when the server announced a Content-Length, the body has exactly that length. A body longer
// than the caller's limit is abandoned as soon as it passes it (or at once, when the announced length
// is already above it). The body is kept in memory, or streamed to a file as it arrives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

class QIODevice;

namespace zev {

struct RespostaHttp {
    bool recebida = false;       // a whole HTTP answer came (whatever its status)
    int status = 0;              // the HTTP status code, 0 when no answer came
    QByteArray corpo;            // the answer body, also of an error page (404 and the like); empty when
                                 // the body went to a file
    qint64 tamanhoCorpo = 0;     // the body's length in bytes
    bool excedeuLimite = false;  // the body was longer than the limit
    QString erro;                // why no whole answer came, in Portuguese
};

// The low-speed rule and the ceiling of one transfer.
struct RegraTransferencia {
    qint64 bytesMinimos = 1024;                      // at least this much ...
    std::chrono::milliseconds janela{60000};         // ... in every window of this length
    std::chrono::milliseconds teto{30 * 60 * 1000};  // the whole transfer, at most
};
// The default limit of a body kept in memory.
inline constexpr qint64 kLimiteCorpoMemoria = qint64(1) << 20;

// GET of the address; redirects are followed only to addresses no less safe. A transfer that breaks
// the rule (or a connection that fails) gives recebida == false.
RespostaHttp buscaHttp(const QUrl& endereco, qint64 limite = kLimiteCorpoMemoria,
                       const RegraTransferencia& regra = {});

// The same GET, with the body written to the device (a file open for writing) as it arrives. What the
// device holds counts only when the answer was received; otherwise the caller discards it.
RespostaHttp buscaHttpEmArquivo(const QUrl& endereco, QIODevice& destino, qint64 limite,
                                const RegraTransferencia& regra = {});

}  // namespace zev
