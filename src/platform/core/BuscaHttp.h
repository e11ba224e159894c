// The HTTP fetch: one GET that returns the whole answer body, run to its end before the call returns
// (a local event loop keeps the program's windows painted meanwhile). It knows nothing of what it
// fetches.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

namespace zev {

struct RespostaHttp {
    bool recebida = false;  // an HTTP answer came (whatever its status)
    int status = 0;         // the HTTP status code, 0 when no answer came
    QByteArray corpo;       // the answer body, also of an error page (404 and the like)
    QString erro;           // why no answer came, in Portuguese
};

inline constexpr std::chrono::milliseconds kTempoLimiteHttp{30000};

// GET of the address; redirects are followed only to addresses no less safe. An answer that takes
// longer than the time-out in all (or a connection that fails) gives recebida == false.
RespostaHttp buscaHttp(const QUrl& endereco, std::chrono::milliseconds tempoLimite = kTempoLimiteHttp);

}  // namespace zev
