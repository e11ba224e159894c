// The update applier's work, without a window: the wait that gives the main program time to end, and
// the replacement of the main executable ZEV7KQ by the download ZEV7KQ.EX_ of the same folder, once
// the download's signature is the vendor's (see platform/assinatura/AssinaturaCodigo.h) and its content is
// the program ZEV7KQ of this platform, no older than the one it replaces.
#pragma once

#include "platform/core/Resultado.h"
#include "platform/core/VersaoArquivo.h"

#include <QByteArray>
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

// Checks that ZEV7KQ.EX_ is signed by the signer whose certificate has the SHA-256 fingerprint
// pinnedSha256, and that its content is an executable of this platform whose version note names it
// ZEV7KQ with a version no older than versaoMinima nor than the live ZEV7KQ's (when its note can be
// read); then a complete copy of its content (without the signature) is made next to ZEV7KQ,
// executable, and renamed over it in one step, and the download is deleted. Names are compared
// without regard to case. Its failure's kind:
//   Ausente   ZEV7KQ.EX_ is not in the folder
//   Recusa    ZEV7KQ.EX_ is not the vendor's signed program ZEV7KQ: it was deleted, the live program
//             is untouched
//   any other ZEV7KQ.EX_ could not be read or the copy failed (the copy's own failure, with its
//             errno): the live program is untouched and the download stays, so a later try may succeed
Resultado<void> substituiExecutavel(const QString& pasta, const QByteArray& pinnedSha256,
                                    const PartesVersao& versaoMinima = {});

// The main executable's path in the folder (an existing name of any case, or "ZEV7KQ").
QString executavelPrincipal(const QString& pasta);

}  // namespace zev
