// The update applier's work, without a window: the wait that gives the main program time to end, and
// the replacement of the main executable ZEV7KQ by the download ZEV7KQ.EX_ of the same folder.
#pragma once

#include <QString>
#include <functional>

namespace zev {

// Elapsed time in milliseconds from any fixed start (a monotonic clock), so a wait across the end of a
// minute, an hour or the day lasts as long as any other.
using Relogio = std::function<qint64()>;
qint64 relogioMonotonico();

// Notes the clock's whole second, then lets events run until the whole second is more than two past
// it: between two and three seconds.
void aguardaDoisSegundos(const Relogio& relogio, const std::function<void()>& processaEventos);

struct Substituicao {
    bool ok = false;
    bool semDownload = false;  // ZEV7KQ.EX_ is not in the folder
    QString erro;
};

// A complete copy of ZEV7KQ.EX_ next to ZEV7KQ, executable, renamed over it in one step; then the
// download is deleted. On failure the live program is untouched and the download stays. Names are
// compared without regard to case.
Substituicao substituiExecutavel(const QString& pasta);

// The main executable's path in the folder (an existing name of any case, or "ZEV7KQ").
QString executavelPrincipal(const QString& pasta);

}  // namespace zev
