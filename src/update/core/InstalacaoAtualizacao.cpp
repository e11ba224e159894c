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
    if (auto erro = substituiArquivo(recebido.fileName(), caminho))
        return falha(*erro);
    recebido.setAutoRemove(false);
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
