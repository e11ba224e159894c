// The update page's protocol: the query address, the reading of the answer page and the comparison
// of the server's version list with the local versions.
//
// Query: <base>zev7kqupdate.asp?Rod2=..&Rod1=..&Cab2=..&Cab1=..&ORIGEM=ZEV&E=&SQL=.. where each value
// is percent-encoded from its UTF-8 bytes (every byte but ASCII letters, digits, "-", "_", ".", "~"),
// so no header or footer text can end its key or add another.
//
// Answer: an HTML page with the elements "Cabecalho" and "Dados". Either reading exactly "NADA" means
// the page has nothing to offer. Otherwise "Dados" is the version list: entries "mm!yyyy" separated
// by "@"; entry 0 is the program, 1 the report layout, 2 to 17 the index tables in their fixed order;
// entries after the eighteenth are ignored.
#pragma once

#include "platform/core/Regional.h"
#include "update/core/VersoesLocais.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace zev {

// The report header and footer lines of DADOS32.MDB, table Sistema.
struct LinhaSistema {
    QString cabecalho1, cabecalho2, rodape1, rodape2;
};

inline const QString kSqlConsulta = QStringLiteral("Select MES, ANO from TABELA_COR order by ID;");

// The first row of Sistema in the database file; nothing when the file or the table cannot be read.
std::optional<LinhaSistema> leLinhaSistema(const QString& caminhoDados);

// The query address, already percent-encoded (ASCII).
QByteArray enderecoConsulta(const QString& urlAtualizacao, const LinhaSistema& linha);

// The real answer page is under a kilobyte; a longer answer is not parsed.
inline constexpr qint64 kTamanhoMaximoPagina = 64 * 1024;

struct RespostaPagina {
    bool legivel = false;  // an HTML page within the size limit that holds the element "Dados"
    QString cabecalho;     // empty when the page has no such element
    QString dados;
};
// The page is parsed once, and only when it is within kTamanhoMaximoPagina.
RespostaPagina lePagina(const QByteArray& html);
// Either element reads exactly "NADA" (same case).
bool paginaSemNada(const RespostaPagina& resposta);

// Which files are newer on the server.
struct Novidades {
    bool programa = false;
    bool relatorio = false;
    std::array<bool, 16> tabelas{};
    QString novaVersaoRelatorio;  // the server's report stamp, written to ATUALIZACAO.TXT after install

    bool alguma() const;
};

struct Comparacao {
    std::optional<Novidades> novidades;  // nothing when the answer cannot be compared
    QString erro;                        // why, in Portuguese
};

// The server stamp of "05!2014" is 201405; nothing for another form.
std::optional<qint64> versaoServidor(const QString& entrada);

// A local stamp reads as a number under the regional settings; its whole-number part counts. A file is
// newer on the server when the local stamp is below the server's, and the server's entry has a month
// from 01 to 12 (an entry of month 00 or 13 to 99 never makes a file newer).
Comparacao comparaVersoes(const QString& dados, const VersoesLocais& locais,
                          const ConfiguracaoRegional& regional);

}  // namespace zev
