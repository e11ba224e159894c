// Downloads, installation and hand-off of the on-line update.
//
// The newer files are fetched one after another from <base>Dados/<download name>; an answer equal to
// the server's not-found page (the body of <base>cocofididinho.buc) means the file is not there. The
// report layout and the executable are saved in the program folder, the index tables in the data
// folder (where they are read); on a default installation the two are one. A new executable
// (ZEV7KQ.EX_) is kept only when its code signature is the vendor's. When every download has
// succeeded, each one replaces its live file by one atomic rename from a complete copy in the same
// folder, then the download is deleted; ATUALIZACAO.TXT records the report layout's stamp last. The new
// executable is put in place by the update applier, Update, started with "Destino: " and the program
// folder as its one argument.
#pragma once

#include "platform/core/BuscaHttp.h"
#include "update/core/ProtocoloAtualizacao.h"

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
};

inline const QString kNomeExecutavel = QStringLiteral("ZEV7KQ");
inline const QString kDownloadExecutavel = QStringLiteral("ZEV7KQ.EX_");
inline const QString kAplicador = QStringLiteral("Update");
inline const QString kEnderecoInexistente = QStringLiteral("cocofididinho.buc");

// The flagged files in download order: the report layout, the index tables, the executable last.
std::vector<ArquivoAtualizacao> arquivosNovos(const Novidades& novidades);

using FuncaoBusca = std::function<RespostaHttp(const QUrl&)>;
using FuncaoInicio =
    std::function<bool(const QString& programa, const QStringList& argumentos, const QString& pasta)>;

struct ContextoAtualizacao {
    QString urlAtualizacao;  // ends in "/"
    QString pastaPrograma;
    QString pastaDados;
    QByteArray assinanteSha256;
    FuncaoBusca busca = [](const QUrl& endereco) { return buscaHttp(endereco); };

    QString pastaDe(const ArquivoAtualizacao& arquivo) const;
};

// Fetches and saves one file (replacing a file of that name whole), and checks the executable's
// signature. False with the reason when the file is not on the server, a request fails, the answer is
// not a success, the file cannot be written or the signature is not the vendor's (the file is deleted).
bool baixaArquivo(const ContextoAtualizacao& contexto, const ArquivoAtualizacao& arquivo, QString* motivo);

struct ResultadoInstalacao {
    bool ok = true;
    QString erro;  // the failing step, in Portuguese
};

// Installs the saved downloads of the flagged report layout and index tables, in order, then writes
// ATUALIZACAO.TXT. Stops at the first failure: what was installed before it stays, the rest stay as
// downloads.
ResultadoInstalacao instalaArquivos(const ContextoAtualizacao& contexto, const Novidades& novidades);

// Starts Update of the program folder, not waited for, with the one argument "Destino: " and the
// folder. False when it cannot be started.
bool iniciaAplicador(const QString& pastaPrograma, const FuncaoInicio& inicia);
QString textoDestino(const QString& pastaPrograma);

}  // namespace zev
