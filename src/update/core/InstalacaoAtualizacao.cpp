#include "update/core/InstalacaoAtualizacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/AssinaturaCodigo.h"
#include "platform/core/BancoDados.h"
#include "platform/core/LayoutRelatorio.h"
#include "tabelas/TabelaIndice.h"
#include "update/core/VersoesLocais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace zev {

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

std::optional<QString> confereTabela(const QString& caminho)
{
    try {
        Database banco = Database::open(caminho);
        Cursor indexador = banco.openCursor(tabela_indice::kSelectIndexador);
        indexador.next();
        Cursor indices = banco.openCursor(
            QStringLiteral("Select top 1 MES, ANO from Indices order by ANO desc, MES desc;"));
        indices.next();
        return std::nullopt;
    } catch (const DatabaseError& erro) {
        return erro.description();
    }
}

bool baixaArquivo(const ContextoAtualizacao& contexto, const ArquivoAtualizacao& arquivo, QString* motivo)
{
    const QString pasta = contexto.pastaDe(arquivo);
    const QString caminho = arquivoNaPasta(pasta, arquivo.nomeDownload);
    const auto falha = [&](const QString& texto) {
        *motivo = arquivo.nomeDownload + QStringLiteral(": ") + texto;
        return false;
    };
    // What failed a check leaves no file of its name.
    const auto recusa = [&](const QString& texto) {
        QFile::remove(caminho);
        return falha(texto);
    };

    QTemporaryFile recebido(QDir(pasta).filePath(QStringLiteral(".zev-download-XXXXXX")));
    if (!recebido.open())
        return falha(QStringLiteral("não foi possível gravar em %1: %2").arg(pasta, recebido.errorString()));
    const QUrl endereco = QUrl(contexto.urlAtualizacao + QStringLiteral("Dados/") + arquivo.nomeDownload);
    const RespostaHttp resposta = contexto.baixa(endereco, recebido, contexto.tamanhoMaximo);
    if (!resposta.recebida)
        return falha(resposta.erro);
    const RespostaHttp inexistente = contexto.busca(QUrl(contexto.urlAtualizacao + kEnderecoInexistente));
    if (!inexistente.recebida)
        return falha(inexistente.erro);
    if (!recebido.flush())
        return falha(QStringLiteral("não foi possível gravar %1: %2").arg(caminho, recebido.errorString()));
    if (resposta.tamanhoCorpo == inexistente.corpo.size() && recebido.seek(0) &&
        recebido.read(inexistente.corpo.size() + 1) == inexistente.corpo)
        return falha(QStringLiteral("o arquivo não está no site"));
    // An error page must never replace a live file.
    if (resposta.status < 200 || resposta.status > 299)
        return falha(QStringLiteral("o site respondeu %1").arg(resposta.status));

    const VerificacaoAssinatura assinatura = verificaAssinatura(recebido, contexto.assinanteSha256);
    if (!assinatura.valida())
        return recusa(descreve(assinatura.resultado));
    if (arquivo.tipo != ArquivoAtualizacao::Tipo::Programa) {
        // The content alone, then the check that it is what it claims to be.
        if (!recebido.resize(assinatura.tamanhoConteudo) || !recebido.flush())
            return falha(
                QStringLiteral("não foi possível gravar %1: %2").arg(caminho, recebido.errorString()));
        if (arquivo.tipo == ArquivoAtualizacao::Tipo::Tabela) {
            if (auto erro = confereTabela(recebido.fileName()))
                return recusa(QStringLiteral("não é uma tabela de índices (%1)").arg(*erro));
        } else {
            try {
                leLayout(recebido.fileName());
            } catch (const ErroRelatorio& erro) {
                return recusa(QStringLiteral("não é um relatório válido (%1)").arg(erro.description()));
            }
        }
    }
    recebido.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
    recebido.close();
    if (const ResultadoArquivo colocado = renomeiaSobre(recebido.fileName(), caminho); !colocado.feito())
        return falha(colocado.motivo);
    recebido.setAutoRemove(false);
    return true;
}

ResultadoInstalacao instalaArquivos(const ContextoAtualizacao& contexto, const Novidades& novidades)
{
    // What an installation cut short left beside the files it replaces.
    removeSobrasTemporarias(contexto.pastaPrograma);
    removeSobrasTemporarias(contexto.pastaDados);
    for (const ArquivoAtualizacao& arquivo : arquivosNovos(novidades)) {
        if (arquivo.tipo == ArquivoAtualizacao::Tipo::Programa)
            continue;
        const QString pasta = contexto.pastaDe(arquivo);
        const QString download = arquivoNaPasta(pasta, arquivo.nomeDownload);
        const ResultadoArquivo copia =
            copiaAtomica(download, arquivoNaPasta(pasta, arquivo.nomeInstalado), PermissoesCopia::DoAlvo);
        if (!copia.feito())
            return {false, copia.motivo};
        if (!QFile::remove(download))
            return {false, QStringLiteral("não foi possível apagar %1").arg(download)};
    }
    const QString versao = arquivoNaPasta(contexto.pastaPrograma, kArquivoVersao);
    const ResultadoArquivo gravado = gravaAtomica(versao, novidades.novaVersaoRelatorio.toUtf8() + "\r\n");
    if (!gravado.feito())
        return {false, gravado.motivo};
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
