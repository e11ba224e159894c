#include "setup/applier/AplicaAtualizacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/AssinaturaCodigo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

namespace zev {

qint64 relogioMonotonico()
{
    static QElapsedTimer inicio = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return inicio.elapsed();
}

void aguardaDoisSegundos(const Relogio& relogio, const std::function<void()>& processaEventos)
{
    const qint64 segundoAnotado = relogio() / 1000;
    while (relogio() / 1000 <= segundoAnotado + 2) {
        processaEventos();
        QThread::msleep(20);
    }
}

QString executavelPrincipal(const QString& pasta)
{
    return arquivoNaPasta(pasta, QStringLiteral("ZEV7KQ"));
}

Substituicao substituiExecutavel(const QString& pasta, const QByteArray& pinnedSha256)
{
    const QString download = arquivoNaPasta(pasta, QStringLiteral("ZEV7KQ.EX_"));
    const QString alvo = executavelPrincipal(pasta);
    QFile origem(download);
    if (!QFileInfo(download).isFile())
        return {false, true, false, QStringLiteral("o arquivo ZEV7KQ.EX_ não está na pasta do programa")};
    if (!origem.open(QIODevice::ReadOnly))
        return {false, false, false,
                QStringLiteral("não foi possível ler %1: %2").arg(download, origem.errorString())};
    // The same open file is checked, then copied: what is copied is what was checked.
    const VerificacaoAssinatura assinatura = verificaAssinatura(origem, pinnedSha256);
    if (assinatura.resultado == ResultadoAssinatura::ArquivoIlegivel)
        return {false, false, false, QStringLiteral("não foi possível ler %1").arg(download)};
    if (!assinatura.valida()) {
        origem.close();
        QFile::remove(download);
        return {false, false, true, descreve(assinatura.resultado)};
    }
    if (!origem.seek(0))
        return {false, false, false, QStringLiteral("não foi possível ler %1").arg(download)};

    QTemporaryFile copia(QDir(pasta).filePath(QStringLiteral(".zev-update-XXXXXX")));
    if (!copia.open())
        return {false, false, false,
                QStringLiteral("não foi possível criar a cópia: %1").arg(copia.errorString())};
    for (qint64 restante = assinatura.tamanhoConteudo; restante > 0;) {
        const QByteArray bloco = origem.read(std::min<qint64>(restante, 1 << 16));
        if (bloco.isEmpty() || copia.write(bloco) != bloco.size())
            return {false, false, false, QStringLiteral("não foi possível copiar %1").arg(download)};
        restante -= bloco.size();
    }
    if (!copia.flush())
        return {false, false, false, QStringLiteral("não foi possível copiar %1").arg(download)};
    // The program's permissions are kept, and it stays executable for whoever may read it.
    const QFileInfo anterior(alvo);
    QFileDevice::Permissions permissoes =
        anterior.isFile() ? anterior.permissions()
                          : QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::WriteOwner |
                                QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    permissoes |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (permissoes & QFileDevice::ReadGroup)
        permissoes |= QFileDevice::ExeGroup;
    if (permissoes & QFileDevice::ReadOther)
        permissoes |= QFileDevice::ExeOther;
    copia.setPermissions(permissoes);
    copia.close();
    if (auto erro = substituiArquivo(copia.fileName(), alvo))
        return {false, false, false, *erro};
    copia.setAutoRemove(false);
    origem.close();
    QFile::remove(download);
    return {true, false, false, {}};
}

}  // namespace zev
