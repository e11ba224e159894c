/*
 * Turns the flagged novelties into an ordered download list. Each file is fetched into a temporary
 * file of its target folder, checked for the vendor's signature and for content matching its name,
 * and then renamed to its download name. Installation then copies each saved download over its
 * live file and deletes the download. The layout's stamp is written last, and the applier is
 * started for the executable. baixaArquivo must succeed for every file before instalaArquivos
 * runs, since it installs from the saved downloads.
 */
#include "update/core/InstalacaoAtualizacao.h"

#include "platform/assinatura/AssinaturaCodigo.h"
#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/core/LayoutRelatorio.h"
#include "tabelas/TabelaIndice.h"
#include "update/core/VersoesLocais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace zev {

// Entry i of novidades.tabelas stands for catalogue entry i, not series number i. For example,
// flag 4 selects series 9, giving "Ind0009.md_" and "IND0009.MDB".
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
                          tabela_indice::nomeDownload(serie.numero), tabela_indice::nomeArquivo(serie.numero),
                          serie.numero});
    }
    // The executable has no installed name; instalaArquivos skips it, and the applier puts it in
    // place.
    if (novidades.programa)
        result.push_back({ArquivoAtualizacao::Tipo::Programa,
                          QStringLiteral("Baixando: Nova Versão do Programa."), kDownloadExecutavel,
                          QString()});
    return result;
}

namespace {

// A check's refusal of what it was given, with the reason.
FalhaOperacao recusaConteudo(const QString& motivo)
{
    // The error number is 0 because no system call failed.
    return FalhaOperacao{TipoFalha::Recusa, 0, motivo};
}

// A YYYYMM stamp becomes "MM/YYYY": 201105 gives month 5 padded to "05" and year 2011, so
// "05/2011".
QString textoMes(qint64 versao)
{
    return QStringLiteral("%1/%2").arg(versao % 100, 2, 10, QLatin1Char('0')).arg(versao / 100);
}

}  // namespace

QString ContextoAtualizacao::pastaDe(const ArquivoAtualizacao& arquivo) const
{
    return arquivo.tipo == ArquivoAtualizacao::Tipo::Tabela ? pastaDados : pastaPrograma;
}

// Only whether opening the database, opening both cursors and stepping each once throws is tested.
// The rows read are not examined, so an empty Indices passes here and is caught by confereSerie.
Resultado<void> confereTabela(const QString& caminho)
{
    try {
        Database banco = Database::open(caminho);
        Cursor indexador = banco.openCursor(tabela_indice::kSelectIndexador);
        indexador.next();
        Cursor indices = banco.openCursor(tabela_indice::kSelectUltimoMes);
        indices.next();
        return Resultado<void>::sucesso();
    } catch (const DatabaseError& erro) {
        return recusaConteudo(erro.description());
    }
}

// The number must be in the catalogue, because the expected description is the catalogue's name
// for it.
Resultado<void> confereSerie(const QString& caminho, int numero, const QString& instalado)
{
    const auto serie =
        std::find_if(tabela_indice::kSeriesConhecidas.begin(), tabela_indice::kSeriesConhecidas.end(),
                     [numero](const auto& s) { return s.numero == numero; });
    if (serie == tabela_indice::kSeriesConhecidas.end())
        return recusaConteudo(QStringLiteral("o índice %1 não é conhecido").arg(numero));
    const QString nome = QString::fromUtf8(serie->nome);
    QString descricao;
    try {
        Database banco = Database::open(caminho);
        Recordset indexador = banco.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
        // An empty Indexador leaves descricao empty, and every catalogue name is non-empty, so
        // such a table fails the comparison below.
        if (!indexador.eof())
            descricao = indexador.text(QStringLiteral("Descricao"));
    } catch (const DatabaseError& erro) {
        return recusaConteudo(erro.description());
    }
    // Comparison ignores case and outer blanks: " igpm-fgv " matches "IGPM-FGV".
    if (descricao.trimmed().compare(nome, Qt::CaseInsensitive) != 0)
        return recusaConteudo(
            QStringLiteral("traz a série \"%1\", não a série %2").arg(descricao.trimmed(), nome));
    // A stamp of 0 (no rows) or 1 (missing) is below every month.
    const qint64 nova = versaoTabela(caminho).toLongLong();
    const qint64 atual = versaoTabela(instalado).toLongLong();
    // Stamps are YYYYMM numbers, so anything below 100 holds no month. A table ending in the same
    // month as the installed one is accepted.
    if (nova < 100)
        return recusaConteudo(QStringLiteral("a tabela não tem nenhum mês"));
    if (nova < atual)
        return recusaConteudo(QStringLiteral("termina em %1, antes da tabela instalada, que vai até %2")
                                  .arg(textoMes(nova), textoMes(atual)));
    return Resultado<void>::sucesso();
}

Resultado<void> confereVersaoRelatorio(const QString& versao, const QDate& hoje)
{
    bool ok = false;
    const qint64 valor = versao.toLongLong(&ok);
    // toLongLong fails on empty or non-digit text. The remainder by 100 must be a month from 1 to
    // 12, so 201113 is refused, and so is 201100.
    if (!ok || valor % 100 < 1 || valor % 100 > 12)
        return recusaConteudo(
            QStringLiteral("a versão \"%1\" do relatório dada pelo site não é um mês").arg(versao));
    // The limit is next month as YYYYMM: when today is in month 12 of year Y, it is (Y+1)*100+1.
    const QDate seguinte = hoje.addMonths(1);
    const qint64 limite = qint64(seguinte.year()) * 100 + seguinte.month();
    if (valor > limite)
        return recusaConteudo(
            QStringLiteral("a versão %1 do relatório dada pelo site está adiante do mês de hoje")
                .arg(textoMes(valor)));
    return Resultado<void>::sucesso();
}

Resultado<void> baixaArquivo(const ContextoAtualizacao& contexto, const ArquivoAtualizacao& arquivo)
{
    const QString pasta = contexto.pastaDe(arquivo);
    const QString caminho = arquivoNaPasta(pasta, arquivo.nomeDownload);
    // Every failure reason is prefixed with the download name; erro carries an errno only where
    // one is given.
    const auto falha = [&](TipoFalha tipo, const QString& texto, int erro = 0) {
        return FalhaOperacao{tipo, erro, arquivo.nomeDownload + QStringLiteral(": ") + texto};
    };
    // What failed a check leaves no file of its name.
    const auto recusa = [&](const QString& texto) {
        // Removing by the download name also deletes an earlier saved download of that name, so
        // nothing of that name remains to be installed.
        QFile::remove(caminho);
        return falha(TipoFalha::Recusa, texto);
    };

    // The stamp ATUALIZACAO.TXT would keep is checked before anything is fetched.
    if (arquivo.tipo == ArquivoAtualizacao::Tipo::Relatorio)
        if (const Resultado<void> conferida = confereVersaoRelatorio(contexto.versaoRelatorio, contexto.hoje);
            !conferida.ok())
            return falha(TipoFalha::Recusa, conferida.falha().mensagem);

    // QTemporaryFile removes itself on destruction, so every early return below discards the
    // partial body. Only the final setAutoRemove(false) keeps it.
    QTemporaryFile recebido;
    if (!abreTemporario(recebido, pasta))
        return falha(TipoFalha::Gravacao,
                     QStringLiteral("não foi possível gravar em %1: %2").arg(pasta, recebido.errorString()));
    const QUrl endereco = QUrl(contexto.urlAtualizacao + QStringLiteral("Dados/") + arquivo.nomeDownload);
    const RespostaHttp resposta = contexto.baixa(endereco, recebido, contexto.tamanhoMaximo);
    if (!resposta.recebida)
        return falha(TipoFalha::Rede, resposta.erro);
    // The not-found page is fetched after each download, and the comparison uses its current body.
    const RespostaHttp inexistente = contexto.busca(QUrl(contexto.urlAtualizacao + kEnderecoInexistente));
    if (!inexistente.recebida)
        return falha(TipoFalha::Rede, inexistente.erro);
    // The flush must come before the seek and read-back, so that the comparison sees every byte
    // received.
    if (!recebido.flush())
        return falha(TipoFalha::Gravacao,
                     QStringLiteral("não foi possível gravar %1: %2").arg(caminho, recebido.errorString()));
    // Reading one byte more than the page's size and getting exactly the page proves the file
    // holds nothing beyond it. This test comes before the status test, so an error status whose
    // body is the not-found page is reported as Ausente, not Rede.
    if (resposta.tamanhoCorpo == inexistente.corpo.size() && recebido.seek(0) &&
        recebido.read(inexistente.corpo.size() + 1) == inexistente.corpo)
        return falha(TipoFalha::Ausente, QStringLiteral("o arquivo não está no site"));
    // An error page must never replace a live file.
    if (resposta.status < 200 || resposta.status > 299)
        return falha(TipoFalha::Rede, QStringLiteral("o site respondeu %1").arg(resposta.status));

    const VerificacaoAssinatura assinatura = verificaAssinatura(recebido, contexto.assinanteSha256);
    if (!assinatura.valida())
        return recusa(descreve(assinatura.resultado));
    if (arquivo.tipo == ArquivoAtualizacao::Tipo::Programa) {
        if (auto erro = confereExecutavel(recebido, assinatura.tamanhoConteudo, kNomeExecutavel,
                                          contexto.versaoPrograma))
            return recusa(*erro);
    } else {
        // The content alone, then the check that it is what it claims to be.
        if (!recebido.resize(assinatura.tamanhoConteudo) || !recebido.flush())
            return falha(
                TipoFalha::Gravacao,
                QStringLiteral("não foi possível gravar %1: %2").arg(caminho, recebido.errorString()));
        if (arquivo.tipo == ArquivoAtualizacao::Tipo::Tabela) {
            // Both checks read the temporary file, so the live table stays untouched until the
            // final rename.
            if (const Resultado<void> tabela = confereTabela(recebido.fileName()); !tabela.ok())
                return recusa(
                    QStringLiteral("não é uma tabela de índices (%1)").arg(tabela.falha().mensagem));
            // The installed table sets the earliest acceptable end month.
            if (const Resultado<void> serie = confereSerie(recebido.fileName(), arquivo.numeroIndice,
                                                           arquivoNaPasta(pasta, arquivo.nomeInstalado));
                !serie.ok())
                return recusa(serie.falha().mensagem);
        } else {
            try {
                leLayout(recebido.fileName());
            } catch (const ErroRelatorio& erro) {
                return recusa(QStringLiteral("não é um relatório válido (%1)").arg(erro.description()));
            }
        }
    }
    // The file gets owner read-write and read for group and others (0644), because QTemporaryFile
    // creates its files readable by the owner only.
    recebido.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
    // The file is closed before the rename, so its contents are complete when it takes the
    // download name.
    recebido.close();
    if (const ResultadoArquivo colocado = renomeiaSobre(recebido.fileName(), caminho); !colocado.ok())
        return falha(colocado.falha().tipo, colocado.falha().mensagem, colocado.falha().erro);
    // After the rename, the temporary name no longer holds this file, so the destructor must not
    // try to remove it.
    recebido.setAutoRemove(false);
    return Resultado<void>::sucesso();
}

Resultado<void> instalaArquivos(const ContextoAtualizacao& contexto, const Novidades& novidades)
{
    // The executable's download is left in place for the applier to check and install.
    for (const ArquivoAtualizacao& arquivo : arquivosNovos(novidades)) {
        if (arquivo.tipo == ArquivoAtualizacao::Tipo::Programa)
            continue;
        const QString pasta = contexto.pastaDe(arquivo);
        const QString download = arquivoNaPasta(pasta, arquivo.nomeDownload);
        const ResultadoArquivo copia =
            copiaAtomica(download, arquivoNaPasta(pasta, arquivo.nomeInstalado), PermissoesCopia::DoAlvo);
        if (!copia.ok())
            return copia.falha();
        // unlink is called directly so that errno can give the reason. When it fails, the live
        // file has already been replaced, but the download remains.
        if (::unlink(QFile::encodeName(download).constData()) != 0)
            return FalhaOperacao{TipoFalha::Remocao, errno,
                                 QStringLiteral("não foi possível apagar %1").arg(download)};
    }
    // The stamp is the installed layout's: without a new layout it stays as it is.
    if (!novidades.relatorio)
        return Resultado<void>::sucesso();
    // The stamp is written only after every copy has succeeded, so an earlier failure leaves the
    // previous stamp in place. It ends with "\r\n".
    const QString versao = arquivoNaPasta(contexto.pastaPrograma, kArquivoVersao);
    return gravaAtomica(versao, novidades.novaVersaoRelatorio.toUtf8() + "\r\n");
}

QString textoDestino(const QString& pastaPrograma)
{
    return QStringLiteral("Destino: ") + pastaPrograma;
}

// The applier must exist as a regular file, or inicia is never called. The program folder is
// passed both in the argument and as the working folder, and inicia's result is returned as is.
bool iniciaAplicador(const QString& pastaPrograma, const FuncaoInicio& inicia)
{
    const QString aplicador = arquivoNaPasta(pastaPrograma, kAplicador);
    if (!QFileInfo(aplicador).isFile())
        return false;
    return inicia(aplicador, {textoDestino(pastaPrograma)}, pastaPrograma);
}

}  // namespace zev
