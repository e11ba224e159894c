// Downloads, installation and hand-off of the on-line update.
//
// The newer files are fetched one after another from <base>Dados/<download name>; an answer equal to
// the server's not-found page (the body of <base>cocofididinho.buc) means the file is not there. The
// report layout and the executable are saved in the program folder, the index tables in the data
// folder (where they are read); on a default installation the two are one.
//
// A download counts only when it arrived whole (see BuscaHttp.h: the low-speed rule and the ceiling end
// every transfer), within the size limit, and carries the vendor's signature (see AssinaturaCodigo.h):
// the body goes to a temporary file of the target folder (the atomic copy's kind, see Arquivos.h) as
// it arrives and takes its download name only once it has passed every check. The signature covers the
// content alone, not its name, so each file must then be what its name says, by its content:
//   - an index table opens as a database holding Indexador and Indices, its Indexador row describes the
//     series of its number (the catalogue's name), and it does not end before the installed table;
//   - a report layout loads in the report engine, and the stamp the site gives it is not far ahead of
//     today's month (ATUALIZACAO.TXT keeps that stamp);
//   - the program (ZEV7KQ.EX_) is an executable of this platform whose version note names it ZEV7KQ,
//     with a version no older than the running program's.
// A table's or layout's download holds the content alone, without the signature. A new executable is
// kept whole, signature and all, because the applier checks it again (signature and identity) before
// it puts the content in place. A download that fails a check leaves no file of its name. When every
// download has succeeded, each one replaces its live file by one atomic rename from a complete copy in
// the same folder, then the download is deleted; when the layout was installed, ATUALIZACAO.TXT records
// its stamp last. The new executable is put in place by the update applier, Update, started with
// "Destino: " and the program folder as its one argument.
#pragma once

#include "platform/core/NomesPrograma.h"
#include "platform/core/Resultado.h"
#include "platform/core/VersaoArquivo.h"
#include "update/core/ConfiguracaoAtualizacao.h"
#include "update/core/ProtocoloAtualizacao.h"
#include "update/rede/BuscaHttp.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

namespace zev {

struct ArquivoAtualizacao {
    enum class Tipo { Relatorio, Tabela, Programa };
    Tipo tipo;
    QString status;         // the status line while it downloads
    QString nomeDownload;   // on the server and saved: "Zev7kq.rp_", "Ind0001.md_", "ZEV7KQ.EX_"
    QString nomeInstalado;  // "ZEV7KQ.rpt", "IND0001.MDB"; empty for the executable
    int numeroIndice = 0;   // a table's series number
};

inline const QString kEnderecoInexistente = QStringLiteral("cocofididinho.buc");

// The flagged files in download order: the report layout, the index tables, the executable last.
std::vector<ArquivoAtualizacao> arquivosNovos(const Novidades& novidades);

// A fetch whose body is kept in memory (the not-found page), and one whose body is written to a file.
using FuncaoBusca = std::function<RespostaHttp(const QUrl&)>;
using FuncaoBaixa = std::function<RespostaHttp(const QUrl&, QIODevice& destino, qint64 limite)>;
using FuncaoInicio =
    std::function<bool(const QString& programa, const QStringList& argumentos, const QString& pasta)>;

struct ContextoAtualizacao {
    QString urlAtualizacao;  // ends in "/"
    QString pastaPrograma;
    QString pastaDados;
    QByteArray assinanteSha256;
    qint64 tamanhoMaximo = kTamanhoMaximoDownload;  // of one download, in bytes
    PartesVersao versaoPrograma{};                  // the running program's: a new one is no older
    QString versaoRelatorio;                        // the layout's stamp on the site (YYYYMM)
    QDate hoje = QDate::currentDate();
    FuncaoBusca busca = [](const QUrl& endereco) { return buscaHttp(endereco); };
    FuncaoBaixa baixa = [](const QUrl& endereco, QIODevice& destino, qint64 limite) {
        return buscaHttpEmArquivo(endereco, destino, limite);
    };

    QString pastaDe(const ArquivoAtualizacao& arquivo) const;
};

// Fetches, checks and saves one file (replacing a file of that name whole). Its failure's reason
// begins with the download name ("Zev7kq.rp_: ..."); its kind says what went wrong:
//   Recusa        the site's layout stamp is not a month near today (nothing is fetched then), the
//                 signature is not the vendor's, or the content is not what its name says; no file of
//                 that name is left
//   Rede          a request failed or came incomplete or too long, or the answer is not a success
//   Ausente       the file is not on the server
//   Gravacao,
//   Substituicao  the file cannot be written or put in place under its name (with the errno where a
//                 system call failed)
Resultado<void> baixaArquivo(const ContextoAtualizacao& contexto, const ArquivoAtualizacao& arquivo);

// Whether the file opens as an index table holding Indexador and Indices; a Recusa with the reason
// when not.
Resultado<void> confereTabela(const QString& caminho);

// Whether the file is the index table of series `numero` (its Indexador row's Descricao is the
// catalogue's name for that number, case and outer blanks aside), with at least one month, and does not
// end before the installed table at `instalado` ends (a missing or unreadable one ends before any).
// A Recusa with the reason when not.
Resultado<void> confereSerie(const QString& caminho, int numero, const QString& instalado);

// Whether a layout stamp (YYYYMM) may be recorded: a month of a year, at most one month after today's.
// A Recusa with the reason when not.
Resultado<void> confereVersaoRelatorio(const QString& versao, const QDate& hoje);

// Installs the saved downloads of the flagged report layout and index tables, in order, then writes
// ATUALIZACAO.TXT when the layout was among them. Stops at the first failure (the copy's or the
// stamp's, or Remocao when a download cannot be deleted), its reason naming the failing step in
// Portuguese: what was installed before it stays, the rest stay as downloads.
Resultado<void> instalaArquivos(const ContextoAtualizacao& contexto, const Novidades& novidades);

// Starts Update of the program folder, not waited for, with the one argument "Destino: " and the
// folder. False when it cannot be started.
bool iniciaAplicador(const QString& pastaPrograma, const FuncaoInicio& inicia);
QString textoDestino(const QString& pastaPrograma);

}  // namespace zev
