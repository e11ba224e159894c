/*
 * Writes a fixed set of index tables into one temporary folder the first time it is asked, and
 * returns that folder's path on every call. preparaDadosIndices builds each table from the
 * index-test fixtures and writes it under a name that arquivosIndices lists. The list also names a
 * file that is never written, so a target picking from it meets a missing table as well. The
 * folder and the done flag are function statics, so the files last until the process ends.
 */
#include "comum/DadosIndices.h"

#include "indices/support/FixtureIndices.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace zev::fuzz {

const QStringList& arquivosIndices()
{
    static const QStringList arquivos{
        QStringLiteral("IND0002.MDB"),  // IGP-M, monthly percents 2004 to 2023
        QStringLiteral("IND0004.MDB"),  // IPCA, monthly percents 1980 to 2023
        QStringLiteral("IND0016.MDB"),  // savings, 0,5 % a month 1994 to 2014 with a fall
        QStringLiteral("IND0001.MDB"),  // the court's table, levels
        QStringLiteral("IND0017.MDB"),  // a daily series
        QStringLiteral("IND0018.MDB"),  // Indexador only, no rows
        QStringLiteral("IND0099.MDB"),  // missing
    };
    return arquivos;
}

QString preparaDadosIndices()
{
    // Lives until the process exits. pronta is set only after every table is written, and any
    // failure aborts, so no call ever returns a half-written folder.
    static QTemporaryDir pasta;
    static bool pronta = false;
    if (pronta)
        return pasta.path();
    try {
        using namespace fixtures;
        if (!pasta.isValid())
            throw std::runtime_error("pasta temporária");
        const QString caminho = pasta.path();

        TabelaIndiceFixture tjsp;
        tjsp.tipoIndice = 1;
        tjsp.descricao = QStringLiteral("Tabela Prática TJSP");
        tjsp.linhas = seriePublicada(QStringLiteral("tjsp"));
        escreveTabelaIndice(caminho, QStringLiteral("IND0001.MDB"), tjsp);

        TabelaIndiceFixture igpm = tabelaPercentualMensal(seriePublicada(QStringLiteral("igpm")));
        igpm.descricao = QStringLiteral("IGPM-FGV");
        escreveTabelaIndice(caminho, QStringLiteral("IND0002.MDB"), igpm);

        TabelaIndiceFixture ipca = tabelaPercentualMensal(seriePublicada(QStringLiteral("ipca")));
        ipca.descricao = QStringLiteral("IPCA-IBGE");
        escreveTabelaIndice(caminho, QStringLiteral("IND0004.MDB"), ipca);

        // 12 × 21 − 1 = 251 months from January 1994, ending in November 2014. Index 229 = 19 × 12
        // + 1 is February 2013, the one month at −1 %.
        std::vector<double> poupanca(12 * 21 - 1, 0.5);
        poupanca[std::size_t((2013 - 1994) * 12 + 1)] = -1.0;
        TabelaIndiceFixture savings = tabelaPercentualMensal(meses(1994, 1, poupanca));
        savings.descricao = QStringLiteral("Poupança");
        escreveTabelaIndice(caminho, QStringLiteral("IND0016.MDB"), savings);

        // 90 daily rows of 0,04 % from 1 December 2013 run through 28 February 2014 (31 + 31 + 28
        // days).
        TabelaIndiceFixture selic = tabelaPercentualMensal(dias(2013, 12, 1, std::vector<double>(90, 0.04)));
        selic.variacao = QStringLiteral("D");
        selic.descricao = QStringLiteral("SELIC");
        escreveTabelaIndice(caminho, QStringLiteral("IND0017.MDB"), selic);

        // No rows at all, though the Indexador row still states the month it is updated to.
        TabelaIndiceFixture vazia = tabelaPercentualMensal({});
        vazia.atualizadoAte = QStringLiteral("12/2014");
        vazia.descricao = QStringLiteral("TBF");
        escreveTabelaIndice(caminho, QStringLiteral("IND0018.MDB"), vazia);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "não foi possível escrever as tabelas de índices: %s\n", e.what());
        std::abort();
    }
    pronta = true;
    return pasta.path();
}

}  // namespace zev::fuzz
