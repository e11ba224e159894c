#include "shell/core/Reorganizacao.h"

#include "platform/core/Arquivos.h"

#include <QFile>
#include <QFileInfo>

namespace zev {

QStringList apagaArquivosTrabalho(const QString& caminhoDados)
{
    // The folder of the data paths (an empty data folder makes them start at the separator).
    const QString folder = QFileInfo(caminhoEm(caminhoDados, QStringLiteral("TEMPO0"))).path();
    QStringList deleted;
    // Until no match is left; the bound only guards against a folder that keeps refilling.
    for (int round = 0; round < 100; ++round) {
        const auto names = arquivosComPrefixo(folder, QStringLiteral("TEMPO0"));
        if (!names)
            throw ErroReorganizacao("data folder cannot be read");
        if (names->isEmpty())
            return deleted;
        for (const QString& name : *names) {
            const QString path = caminhoEm(caminhoDados, name);
            if (!(QFile::permissions(path) & QFileDevice::WriteOwner))
                throw ErroReorganizacao("read-only work file");
            if (!QFile::remove(path))
                throw ErroReorganizacao("work file cannot be deleted");
            deleted.append(name);
        }
    }
    throw ErroReorganizacao("work files keep appearing");
}

QString textoConfirmaReorganizacao()
{
    return QStringLiteral("Qualquer problema que venha a ocorrer durante o processamento deste programa, "
                          "ocasionará falhas IRRECUPERÁVEIS na integridade de seus arquivos.") +
           QStringLiteral("\r\r") +
           QStringLiteral(
               "Portanto, certifique-se de possuir cópias de segurança 'BACKUP', para que as informações "
               "perdidas possam ser recuperadas caso isso se faça necessário ...") +
           QStringLiteral("\r\r") + QStringLiteral("Deseja iniciar agora ?");
}

}  // namespace zev
