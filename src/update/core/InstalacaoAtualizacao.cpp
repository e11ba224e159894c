#include "update/core/InstalacaoAtualizacao.h"

#include "indices/core/TabelaIndice.h"
#include "platform/core/Arquivos.h"
#include "platform/core/AssinaturaCodigo.h"
#include "shell/core/Globais.h"
#include "update/core/VersoesLocais.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace zev {

namespace {

bool gravaInteiro(const QString& caminho, const QByteArray& conteudo, QString* motivo)
{
    QSaveFile file(caminho);
    if (file.open(QIODevice::WriteOnly) && file.write(conteudo) == conteudo.size() && file.commit())
        return true;
    *motivo = QStringLiteral("não foi possível gravar %1: %2").arg(caminho, file.errorString());
    return false;
}

// A complete copy of source next to target, then one rename over target.
std::optional<QString> copiaSobre(const QString& source, const QString& target)
{
    QFile origem(source);
    if (!origem.open(QIODevice::ReadOnly))
        return QStringLiteral("não foi possível ler %1: %2").arg(source, origem.errorString());
    QTemporaryFile copia(QFileInfo(target).absolutePath() + QStringLiteral("/.zev-instalacao-XXXXXX"));
    if (!copia.open())
        return QStringLiteral("não foi possível criar a cópia de %1: %2").arg(source, copia.errorString());
    while (!origem.atEnd()) {
        const QByteArray bloco = origem.read(1 << 16);
        if (origem.error() != QFileDevice::NoError || copia.write(bloco) != bloco.size())
            return QStringLiteral("não foi possível copiar %1").arg(source);
    }
    if (!copia.flush())
        return QStringLiteral("não foi possível copiar %1").arg(source);
    const QFileInfo anterior(target);
    copia.setPermissions(anterior.isFile() ? anterior.permissions()
                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
    copia.close();
    if (auto erro = substituiArquivo(copia.fileName(), target))
        return erro;
    copia.setAutoRemove(false);
    return std::nullopt;
}

}  // namespace

std::vector<ArquivoAtualizacao> arquivosNovos(const Novidades& novidades)
{
    std::vector<ArquivoAtualizacao> result;
    if (novidades.relatorio)
        result.push_back({ArquivoAtualizacao::Tipo::Relatorio,
                          QStringLiteral("Baixando: Relatório Geral de Cálculos"),
                          QStringLiteral("Zev7kq.rp_"), QStringLiteral("ZEV7KQ.rpt")});
    for (std::size_t i = 0; i < novidades.tabelas.size(); ++i) {
        if (!novidades.tabelas[i])
            continue;
        const auto& serie = tabela_indice::kSeriesConhecidas[i];
        result.push_back({ArquivoAtualizacao::Tipo::Tabela,
                          QStringLiteral("Baixando: Indices ") + QString::fromUtf8(serie.nome),
                          QStringLiteral("Ind00%1.md_").arg(serie.numero, 2, 10, QLatin1Char('0')),
                          tabela_indice::nomeArquivo(serie.numero)});
    }
    if (novidades.programa)
        result.push_back({ArquivoAtualizacao::Tipo::Programa,
                          QStringLiteral("Baixando: Nova Versão do Programa."), kDownloadExecutavel,
                          QString()});
    return result;
}

QString ContextoAtualizacao::pastaDe(const ArquivoAtualizacao& arquivo) const
{
    return arquivo.tipo == ArquivoAtualizacao::Tipo::Tabela ? pastaDados : pastaPrograma;
}

bool baixaArquivo(const ContextoAtualizacao& contexto, const ArquivoAtualizacao& arquivo, QString* motivo)
{
    const QUrl endereco = QUrl(contexto.urlAtualizacao + QStringLiteral("Dados/") + arquivo.nomeDownload);
    const RespostaHttp resposta = contexto.busca(endereco);
    const RespostaHttp inexistente = contexto.busca(QUrl(contexto.urlAtualizacao + kEnderecoInexistente));
    if (!resposta.recebida || !inexistente.recebida) {
        *motivo = !resposta.recebida ? resposta.erro : inexistente.erro;
        return false;
    }
    if (resposta.corpo == inexistente.corpo) {
        *motivo = QStringLiteral("%1 não está no site").arg(arquivo.nomeDownload);
        return false;
    }
    // An error page must never replace a live file.
    if (resposta.status < 200 || resposta.status > 299) {
        *motivo =
            QStringLiteral("o site respondeu %1 para %2").arg(resposta.status).arg(arquivo.nomeDownload);
        return false;
    }
    const QString caminho = arquivoNaPasta(contexto.pastaDe(arquivo), arquivo.nomeDownload);
    if (!gravaInteiro(caminho, resposta.corpo, motivo))
        return false;
    if (arquivo.tipo == ArquivoAtualizacao::Tipo::Programa) {
        const ResultadoAssinatura assinatura = verificaAssinaturaArquivo(caminho, contexto.assinanteSha256);
        if (assinatura != ResultadoAssinatura::Valida) {
            QFile::remove(caminho);
            *motivo = descreve(assinatura);
            return false;
        }
    }
    return true;
}

ResultadoInstalacao instalaArquivos(const ContextoAtualizacao& contexto, const Novidades& novidades)
{
    for (const ArquivoAtualizacao& arquivo : arquivosNovos(novidades)) {
        if (arquivo.tipo == ArquivoAtualizacao::Tipo::Programa)
            continue;
        const QString pasta = contexto.pastaDe(arquivo);
        const QString download = arquivoNaPasta(pasta, arquivo.nomeDownload);
        if (auto erro = copiaSobre(download, arquivoNaPasta(pasta, arquivo.nomeInstalado)))
            return {false, *erro};
        if (!QFile::remove(download))
            return {false, QStringLiteral("não foi possível apagar %1").arg(download)};
    }
    QString motivo;
    const QString versao = arquivoNaPasta(contexto.pastaPrograma, kArquivoVersao);
    if (!gravaInteiro(versao, novidades.novaVersaoRelatorio.toUtf8() + "\r\n", &motivo))
        return {false, motivo};
    return {};
}

QString textoDestino(const QString& pastaPrograma)
{
    return QStringLiteral("Destino: ") + pastaPrograma;
}

bool iniciaAplicador(const QString& pastaPrograma, const FuncaoInicio& inicia)
{
    const QString aplicador = arquivoNaPasta(pastaPrograma, kAplicador);
    if (!QFileInfo(aplicador).isFile())
        return false;
    return inicia(aplicador, {textoDestino(pastaPrograma)}, pastaPrograma);
}

}  // namespace zev
