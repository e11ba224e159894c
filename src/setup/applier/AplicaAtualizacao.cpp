/*
 * Implements the applier's timed wait and the replacement of the executable. A monotonic clock
 * drives a polling wait that keeps events running. substituiExecutavel opens the download once,
 * checks its signature and then its name and version, and copies through that same handle over the
 * live executable. A failing check returns a FalhaOperacao built with an errno of 0, and only a
 * refused download is deleted before returning.
 */
#include "setup/applier/AplicaAtualizacao.h"

#include "platform/assinatura/AssinaturaCodigo.h"
#include "platform/core/Arquivos.h"
#include "platform/core/NomesPrograma.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace zev {

qint64 relogioMonotonico()
{
    // The timer starts on the first call, in a static initialiser that runs once, so every later
    // call measures from that same start.
    static QElapsedTimer inicio = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return inicio.elapsed();
}

void aguardaDoisSegundos(const Relogio& relogio, const std::function<void()>& processaEventos)
{
    // Example: with the clock at 5300 ms the noted second is 5. The loop runs while the whole
    // second is 7 or less, so it ends at 8000 ms, 2.7 s later.
    const qint64 segundoAnotado = relogio() / 1000;
    while (relogio() / 1000 <= segundoAnotado + 2) {
        processaEventos();
        // The 20 ms sleep keeps the loop from spinning the processor between event batches.
        QThread::msleep(20);
    }
}

QString executavelPrincipal(const QString& pasta)
{
    return arquivoNaPasta(pasta, kNomeExecutavel);
}

Resultado<void> substituiExecutavel(const QString& pasta, const QByteArray& pinnedSha256,
                                    const PartesVersao& versaoMinima)
{
    const QString download = arquivoNaPasta(pasta, kDownloadExecutavel);
    const QString alvo = executavelPrincipal(pasta);
    const auto falha = [](TipoFalha tipo, const QString& mensagem) {
        return FalhaOperacao{tipo, 0, mensagem};
    };
    // A download that fails a check is not kept.
    QFile origem(download);
    // recusa closes the handle before removing the file, so the download is never deleted while
    // this code still holds it open.
    const auto recusa = [&](const QString& mensagem) {
        origem.close();
        QFile::remove(download);
        return falha(TipoFalha::Recusa, mensagem);
    };
    if (!QFileInfo(download).isFile())
        return falha(TipoFalha::Ausente,
                     QStringLiteral("o arquivo %1 não está na pasta do programa").arg(kDownloadExecutavel));
    if (!origem.open(QIODevice::ReadOnly))
        return falha(TipoFalha::Leitura,
                     QStringLiteral("não foi possível ler %1: %2").arg(download, origem.errorString()));
    // The same open file is checked, then copied: what is copied is what was checked.
    const VerificacaoAssinatura assinatura = verificaAssinatura(origem, pinnedSha256);
    if (assinatura.resultado == ResultadoAssinatura::ArquivoIlegivel)
        return falha(TipoFalha::Leitura, QStringLiteral("não foi possível ler %1").arg(download));
    if (!assinatura.valida())
        return recusa(descreve(assinatura.resultado));
    // The signature covers the content, not its name: the content must be this program.
    PartesVersao minima = versaoMinima;
    // The bar is the higher of the caller's minimum and the installed version, when its note can
    // be read. For example, a minimum of 1.0 with 1.2 installed sets the bar at 1.2.
    if (const auto instalada = versaoNaNota(alvo); instalada && *instalada > minima)
        minima = *instalada;
    if (auto erro = confereExecutavel(origem, assinatura.tamanhoConteudo, kNomeExecutavel, minima))
        return recusa(kDownloadExecutavel + QStringLiteral(" ") + *erro);
    // The checks have read through the handle, so it is rewound and the copy starts from the
    // beginning of the content.
    if (!origem.seek(0))
        return falha(TipoFalha::Leitura, QStringLiteral("não foi possível ler %1").arg(download));

    // The program stays executable for whoever may read it.
    const ResultadoArquivo copia =
        copiaAtomica(origem, assinatura.tamanhoConteudo, alvo, PermissoesCopia::DoAlvoExecutavel);
    if (!copia.ok())
        return copia.falha();
    // Closed before removal, as in recusa. A failed copy has already returned, which leaves the
    // download in place.
    origem.close();
    QFile::remove(download);
    return Resultado<void>::sucesso();
}

}  // namespace zev
