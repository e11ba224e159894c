// The monetary-update engine over index tables written into a temporary data folder.
#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/support/FixtureIndices.h"
#include "platform/core/BancoDados.h"
#include "tabelas/TabelaIndice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace zev {
namespace {

using fixtures::data;
using fixtures::meses;
using fixtures::reais;

const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

// One call of the engine. The ValorSolto fields take a loosely typed input: text, number, date,
// null or ValorMonetario, as the cases below use.
struct Caso {
    const char* nome;
    const char* arquivo;
    ValorSolto valor;
    ValorSolto acrescimo;
    ValorSolto inicio;
    ValorSolto fim;
    const char* esperado;  // the result, "1.030,20"
    double fator;          // the factor given
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Caso& caso, std::ostream* os)
{
    *os << caso.nome;
}

// The name becomes part of the test's name, so each must be unique within an instantiation and use
// only letters, digits and underscores.
std::string nomeDoCaso(const ::testing::TestParamInfo<Caso>& info)
{
    return info.param.nome;
}

// Monthly percents (IND0002), levels (IND0001, IND0004), a coefficient (IND0003) and a daily series
// (IND0017) shared by the tables of cases below.
class AtualizaIndiceTest : public ::testing::TestWithParam<Caso> {
  protected:
    // All parameterized cases share one folder, built once before the first case and deleted in
    // TearDownTestSuite.
    static void SetUpTestSuite()
    {
        pasta = new fixtures::PastaDadosTemporaria;
        ASSERT_TRUE(pasta->isValid());

        // January to May 2014 at 1, 2, 0, −0,5 and 1,5 %.
        pasta->escreve(QStringLiteral("IND0002.MDB"),
                       fixtures::tabelaPercentualMensal(meses(2014, 1, {1.00, 2.00, 0.00, -0.50, 1.50})));

        fixtures::TabelaIndiceFixture niveis;
        niveis.tipoIndice = 1;
        // Published figures of the court's table, and a month of level 0.
        niveis.linhas = meses(2011, 1, {44.178247, 44.593522});
        niveis.linhas.push_back({2012, 1, 0, 46.864232});
        niveis.linhas.push_back({2012, 2, 0, 47.103239});
        niveis.linhas.push_back({2013, 1, 0, 0.0});
        niveis.linhas.push_back({2013, 2, 0, 47.5});
        pasta->escreve(QStringLiteral("IND0001.MDB"), niveis);
        // The same rows under kind 4, which must give the results of kind 1.
        niveis.tipoIndice = 4;
        pasta->escreve(QStringLiteral("IND0004.MDB"), niveis);

        fixtures::TabelaIndiceFixture coeficiente;
        coeficiente.tipoIndice = 3;
        // January 2014 only, so a later start finds no coefficient.
        coeficiente.linhas = meses(2014, 1, {1.234567});
        pasta->escreve(QStringLiteral("IND0003.MDB"), coeficiente);

        fixtures::TabelaIndiceFixture diaria;
        diaria.variacao = QStringLiteral("D");
        // 30/01/2014 to 03/02/2014 at 0,1, 0,2, 0, −0,1 and 0,3 %.
        diaria.linhas = fixtures::dias(2014, 1, 30, {0.1, 0.2, 0.0, -0.1, 0.3});
        // Written last day first: only the ordered query (by Ano, Mes and Dia) walks them in time.
        std::reverse(diaria.linhas.begin(), diaria.linhas.end());
        pasta->escreve(QStringLiteral("IND0017.MDB"), diaria);

        // The same percents with Ano and Mes held as digit texts, and a kind held as a text.
        fixtures::TabelaIndiceFixture texto = fixtures::tabelaPercentualMensal(meses(2014, 1, {1.00, 2.00}));
        texto.periodosComoTexto = true;
        texto.tipoIndice = QStringLiteral("2");
        pasta->escreve(QStringLiteral("IND0014.MDB"), texto);

        auto desordenada = fixtures::tabelaPercentualMensal(meses(2014, 1, {1.00, 2.00, 0.00, -0.50, 1.50}));
        std::reverse(desordenada.linhas.begin(), desordenada.linhas.end());
        pasta->escreve(QStringLiteral("IND0015.MDB"), desordenada);

        fixtures::TabelaIndiceFixture outroTipo = fixtures::tabelaPercentualMensal(meses(2014, 1, {1.00}));
        outroTipo.tipoIndice = 5;
        pasta->escreve(QStringLiteral("IND0005.MDB"), outroTipo);
        // A null kind, for a table whose Indexador states none.
        outroTipo.tipoIndice = QVariant();
        pasta->escreve(QStringLiteral("IND0006.MDB"), outroTipo);
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }
    static inline fixtures::PastaDadosTemporaria* pasta = nullptr;
};

TEST_P(AtualizaIndiceTest, UpdatesAndLeavesFactor)
{
    const Caso& c = GetParam();
    const ValorAtualizado r = AtualizaIndice(pasta->path(), QString::fromUtf8(c.arquivo), c.valor,
                                             c.acrescimo, c.inicio, c.fim, kBr);
    EXPECT_EQ(r.valor, reais(c.esperado));
    // The factor is compared within a few units in the last place, as it is a double worked out
    // from the figures.
    EXPECT_DOUBLE_EQ(r.fator, c.fator);
}

INSTANTIATE_TEST_SUITE_P(
    Percentuais, AtualizaIndiceTest,
    ::testing::Values(
        Caso{"um_e_dois_por_cento", "IND0002.MDB", "1.000,00", 0, "15/01/2014", "10/02/2014", "1.030,20",
             3.02},
        Caso{"mesmo_mes", "IND0002.MDB", "1.000,00", 0, "01/02/2014", "28/02/2014", "1.020,00", 2},
        Caso{"datas_iguais", "IND0002.MDB", "1.000,00", 0, "15/01/2014", "15/01/2014", "1.010,00", 1},
        Caso{"zero_nao_entra", "IND0002.MDB", "1.000,00", 0, "01/02/2014", "31/03/2014", "1.020,00", 2},
        Caso{"negativo_reduz", "IND0002.MDB", "1.000,00", 0, "01/04/2014", "30/04/2014", "995,00", -0.5},
        // 1,01 x 1,02 x 0,995 x 1,015 = 1,0404247...: 4,0425 %, 1.040,425 cut to 1.040,42
        Caso{"periodo_inteiro_corta_centavos", "IND0002.MDB", "1.000,00", 0, "01/01/2014", "31/05/2014",
             "1.040,42", 4.0425},
        Caso{"valor_negativo", "IND0002.MDB", "-1.000,00", 0, "15/01/2014", "10/02/2014", "1.030,20", 3.02},
        Caso{"fim_um_dia_antes", "IND0002.MDB", "-1.000,00", 0, "10/02/2014", "09/02/2014", "1.000,00", 0},
        Caso{"fim_antes_sem_arquivo", "IND0099.MDB", "1.000,00", 0, "10/02/2014", "09/01/2014", "1.000,00",
             0},
        Caso{"acrescimo", "IND0002.MDB", "1.000,00", "10", "15/01/2014", "10/02/2014", "1.133,22", 3.02},
        // 1.000,005 rounded half-up to 1.000,01 before a month of 0 %
        Caso{"acrescimo_arredonda", "IND0002.MDB", "1.000,00", 0.0005, "01/03/2014", "15/03/2014", "1.000,01",
             0},
        Caso{"acrescimo_negativo_ignorado", "IND0002.MDB", "1.000,00", -10, "15/01/2014", "10/02/2014",
             "1.030,20", 3.02},
        Caso{"acrescimo_texto_ignorado", "IND0002.MDB", "1.000,00", "abc", "15/01/2014", "10/02/2014",
             "1.030,20", 3.02},
        Caso{"tipos_de_entrada", "IND0002.MDB", 1000.0, ValorSolto(), data(2014, 1, 15), data(2014, 2, 10),
             "1.030,20", 3.02},
        Caso{"valor_monetario", "IND0002.MDB", reais("1.000,00"), 0, "15/01/2014", data(2014, 2, 10),
             "1.030,20", 3.02},
        Caso{"fim_fora_da_tabela", "IND0002.MDB", "1.000,00", 0, "01/05/2014", "01/06/2014", "0", 0},
        Caso{"inicio_fora_da_tabela", "IND0002.MDB", "1.000,00", 0, "01/12/2013", "01/02/2014", "0", 0},
        Caso{"linhas_fora_de_ordem", "IND0015.MDB", "1.000,00", 0, "01/01/2014", "31/05/2014", "1.040,42",
             4.0425},
        Caso{"ano_e_mes_em_texto", "IND0014.MDB", "1.000,00", 0, "15/01/2014", "10/02/2014", "1.030,20",
             3.02}),
    nomeDoCaso);

INSTANTIATE_TEST_SUITE_P(
    Niveis, AtualizaIndiceTest,
    ::testing::Values(
        // 1.000,00 / 44,178247 x 47,103239 = 1.066,2077...
        Caso{"razao_dos_niveis", "IND0001.MDB", "1.000,00", 0, "15/01/2011", "20/02/2012", "1.066,20",
             44.178247},
        Caso{"tipo_4", "IND0004.MDB", "1.000,00", 0, "15/01/2011", "20/02/2012", "1.066,20", 44.178247},
        Caso{"mesmo_mes", "IND0001.MDB", "1.000,00", 0, "01/02/2011", "28/02/2011", "1.000,00", 44.593522},
        Caso{"fim_ausente", "IND0001.MDB", "1.000,00", 0, "01/02/2011", "01/03/2011", "0", 44.593522},
        Caso{"inicio_ausente", "IND0001.MDB", "1.000,00", 0, "01/03/2011", "01/02/2012", "0", 0},
        Caso{"nivel_zero_no_inicio", "IND0001.MDB", "1.000,00", 0, "01/01/2013", "01/02/2013", "0", 0},
        Caso{"coeficiente", "IND0003.MDB", "1.000,00", 0, "10/01/2014", "31/12/2020", "1.234,56", 1.234567},
        Caso{"coeficiente_ausente", "IND0003.MDB", "1.000,00", 0, "10/02/2014", "31/12/2020", "0", 0},
        Caso{"tipo_desconhecido", "IND0005.MDB", "1.000,00", 0, "10/01/2014", "31/01/2014", "0", 0},
        Caso{"tipo_vazio", "IND0006.MDB", "1.000,00", 0, "10/01/2014", "31/01/2014", "0", 0}),
    nomeDoCaso);

INSTANTIATE_TEST_SUITE_P(
    Diaria, AtualizaIndiceTest,
    ::testing::Values(
        // 31/01 0,2 %, 01/02 0 %, 02/02 -0,1 %: 1,002 x 0,999 = 1,000998
        Caso{"dia_a_dia", "IND0017.MDB", "1.000,00", 0, "31/01/2014", "02/02/2014", "1.000,99", 0.0998},
        Caso{"um_dia", "IND0017.MDB", "1.000,00", 0, "30/01/2014", "30/01/2014", "1.001,00", 0.1},
        Caso{"dia_ausente", "IND0017.MDB", "1.000,00", 0, "30/01/2014", "04/02/2014", "0", 0}),
    nomeDoCaso);

INSTANTIATE_TEST_SUITE_P(
    Recusas, AtualizaIndiceTest,
    ::testing::Values(
        Caso{"valor_texto", "IND0002.MDB", "abc", 0, "15/01/2014", "10/02/2014", "0", 0},
        Caso{"valor_vazio", "IND0002.MDB", "", 0, "15/01/2014", "10/02/2014", "0", 0},
        Caso{"valor_nulo", "IND0002.MDB", ValorSolto(), 0, "15/01/2014", "10/02/2014", "0", 0},
        Caso{"valor_data", "IND0002.MDB", data(2014, 1, 1), 0, "15/01/2014", "10/02/2014", "0", 0},
        Caso{"inicio_invalido", "IND0002.MDB", "1.000,00", 0, "31/02/2014", "10/02/2014", "0", 0},
        Caso{"inicio_numero", "IND0002.MDB", "1.000,00", 0, 41654, "10/02/2014", "0", 0},
        Caso{"fim_vazio", "IND0002.MDB", "1.000,00", 0, "15/01/2014", "", "0", 0},
        Caso{"arquivo_ausente", "IND0099.MDB", "1.000,00", 0, "15/01/2014", "10/02/2014", "0", 0},
        Caso{"nome_de_pasta", "", "1.000,00", 0, "15/01/2014", "10/02/2014", "0", 0}),
    nomeDoCaso);

TEST(TabelaIndice, NamesFilesAndCriteria)
{
    // Four digits, zero-padded. The download name has its own case and the ".md_" extension.
    EXPECT_EQ(tabela_indice::nomeArquivo(1), QStringLiteral("IND0001.MDB"));
    EXPECT_EQ(tabela_indice::nomeArquivo(30), QStringLiteral("IND0030.MDB"));
    EXPECT_EQ(tabela_indice::nomeDownload(1), QStringLiteral("Ind0001.md_"));
    EXPECT_EQ(tabela_indice::nomeDownload(30), QStringLiteral("Ind0030.md_"));
    // Val makes digit texts compare as numbers, which the text-period table IND0014 relies on.
    EXPECT_EQ(tabela_indice::criterioMes(2011, 5), QStringLiteral("Val(Mes) = 5 And Val(Ano) = 2011"));
    EXPECT_EQ(tabela_indice::criterioDia(2011, 5, 3),
              QStringLiteral("Val(Dia) = 3 And Val(Mes) = 5 And Val(Ano) = 2011"));
}

// Published figures: IGP-M over the 12 months to May 2012 is 4,26 %, IPCA 2011 6,50 %.
TEST(AtualizaIndiceDadosPublicados, AgreesWithPublishedVariations)
{
    fixtures::PastaDadosTemporaria pasta;
    // Twelve published monthly percents from June 2011 to May 2012, whose product gives 4,2623 %.
    pasta.escreve(QStringLiteral("IND0002.MDB"),
                  fixtures::tabelaPercentualMensal(meses(
                      2011, 6, {-0.18, -0.12, 0.44, 0.65, 0.53, 0.5, -0.12, 0.25, -0.06, 0.43, 0.85, 1.02})));
    pasta.escreve(QStringLiteral("IND0004.MDB"),
                  fixtures::tabelaPercentualMensal(meses(
                      2011, 1, {0.83, 0.8, 0.79, 0.77, 0.47, 0.15, 0.16, 0.37, 0.53, 0.43, 0.52, 0.5})));

    ValorAtualizado r = AtualizaIndice(pasta.path(), QStringLiteral("IND0002.MDB"), "1.000,00", 0,
                                       "01/06/2011", "31/05/2012", kBr);
    EXPECT_EQ(r.valor, reais("1.042,62"));
    EXPECT_DOUBLE_EQ(r.fator, 4.2623);
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0004.MDB"), "1.000,00", 0, "01/01/2011", "31/12/2011",
                       kBr);
    EXPECT_EQ(r.valor, reais("1.065,03"));
    EXPECT_DOUBLE_EQ(r.fator, 6.5031);
}

// Percent updates carry the amount across the currency changes of their span.
TEST(AtualizaIndiceMoeda, CrossesCurrencyChanges)
{
    fixtures::PastaDadosTemporaria pasta;

    // 27.513,75 / 2 750 = 10,005, cut to 10,00.
    pasta.escreve(QStringLiteral("IND0002.MDB"), fixtures::tabelaPercentualMensal(meses(1994, 6, {0, 0})));
    ValorAtualizado r = AtualizaIndice(pasta.path(), QStringLiteral("IND0002.MDB"), "27.513,75", 0,
                                       "15/06/1994", "15/07/1994", kBr);
    EXPECT_EQ(r.valor, reais("10,00"));

    // From 1942 to 1994 with five periods of 99.900 % (x 1.000 each): 550,00 x 10^15 = 5,5 x 10^17 is
    // beyond the money range and stays a double until the first change brings it back; five divisions
    // by 1 000 and one by 2 750 give 0,20.
    std::vector<double> percentuais(12 * 53, 0.0);
    // 99.900 % multiplies by 1 000. Five of them give 10^15, so the factor is about 10^17 %, above
    // the 9,9 × 10^16 checked below.
    for (size_t i : {size_t(1), size_t(100), size_t(300), size_t(500), size_t(600)})
        percentuais[i] = 99900;
    pasta.escreve(QStringLiteral("IND0004.MDB"),
                  fixtures::tabelaPercentualMensal(meses(1942, 1, percentuais)));
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0004.MDB"), "550,00", 0, "15/01/1942", "15/08/1994",
                       kBr);
    EXPECT_EQ(r.valor, reais("0,20"));
    EXPECT_GT(r.fator, 9.9e16);
}

// Values beyond the range of ValorMonetario never end the program: the amount is 0, and the factor
// keeps the level or percent found.
TEST(AtualizaIndiceLimites, AmountsBeyondTheMoneyRangeGiveZero)
{
    fixtures::PastaDadosTemporaria pasta;
    // July 1993 at 100 % and August 1993 at 5 %.
    pasta.escreve(QStringLiteral("IND0002.MDB"), fixtures::tabelaPercentualMensal(meses(1993, 7, {100, 5})));
    fixtures::TabelaIndiceFixture niveis;
    niveis.tipoIndice = 1;
    niveis.linhas = meses(2014, 1, {100, 200});
    pasta.escreve(QStringLiteral("IND0001.MDB"), niveis);

    // 9 × 10^14, close to the top of the money range.
    const char* grande = "900.000.000.000.000,00";
    // 945 x 10^12 does not fit and no currency change brings it back.
    ValorAtualizado r = AtualizaIndice(pasta.path(), QStringLiteral("IND0002.MDB"), grande, 0, "01/08/1993",
                                       "31/08/1993", kBr);
    EXPECT_EQ(r.valor, ValorMonetario());
    EXPECT_DOUBLE_EQ(r.fator, 5);
    // 1,8 x 10^15 stays a double; the change of 01/08/1993 divides it by 1 000.
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0002.MDB"), grande, 0, "15/07/1993", "15/07/1993",
                       kBr);
    EXPECT_EQ(r.valor, ValorMonetario());
    // 2 × 1,05 = 2,1, a factor of 110 %. 9 × 10^14 × 2,1 = 1,89 × 10^15, and the change of
    // 01/08/1993 divides it by 1 000.
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0002.MDB"), grande, 0, "31/07/1993", "01/08/1993",
                       kBr);
    EXPECT_EQ(r.valor, reais("1.890.000.000.000,00"));
    EXPECT_DOUBLE_EQ(r.fator, 110);
    // 9 × 10^14 ÷ 100 × 200 = 1,8 × 10^15 does not fit. The factor still keeps the start level of
    // 100.
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), grande, 0, "01/01/2014", "01/02/2014",
                       kBr);
    EXPECT_EQ(r.valor, ValorMonetario());
    EXPECT_DOUBLE_EQ(r.fator, 100);
    // An amount that does not fit at all, a surcharge that pushes it out, the most negative amount.
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), "1E+20", 0, "01/01/2014", "01/02/2014",
                       kBr);
    EXPECT_EQ(r.valor, ValorMonetario());
    // 1 000 % gives 9 × 10^14 × 11 = 9,9 × 10^15 before any level is applied.
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), grande, 1000, "01/01/2014", "01/01/2014",
                       kBr);
    EXPECT_EQ(r.valor, ValorMonetario());
    r = AtualizaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), ValorMonetario::fromRaw(INT64_MIN), 0,
                       "01/01/2014", "01/01/2014", kBr);
    EXPECT_EQ(r.valor, ValorMonetario());
    // Factor 0 here, where the same level table gave 100 for the amounts above.
    EXPECT_DOUBLE_EQ(r.fator, 0);
}

// Database failures reach the caller as the layer's numbered errors, and leave nothing open.
class AtualizaIndiceFalhasTest : public ::testing::Test {
  protected:
    // The error number, 0 when the call succeeds; `fator` holds the factor of a call that succeeded.
    int errorNumber(const QString& file)
    {
        // Cleared first, so a call that throws leaves it empty.
        fator.reset();
        try {
            fator = AtualizaIndice(pasta.path(), file, "1.000,00", 0, "15/01/2014", "10/02/2014", kBr).fator;
        } catch (const DatabaseError& e) {
            return e.number();
        }
        return 0;
    }
    // Descriptors of this process open on the file.
    int openHandles(const QString& file) const
    {
        // Canonical, so it compares equal to the resolved targets of the descriptor links.
        const QString target = QFileInfo(pasta.path() + u'/' + file).canonicalFilePath();
        int count = 0;
        // Linux lists each open descriptor of the process here, as a symbolic link to what it
        // refers to.
        const QDir fds(QStringLiteral("/proc/self/fd"));
        // System also lists links whose target is not a plain file, such as pipes and sockets.
        // They never match the target.
        for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
            count += QFile::symLinkTarget(fds.filePath(fd)) == target;
        return count;
    }
    fixtures::PastaDadosTemporaria pasta;
    std::optional<double> fator;
};

TEST_F(AtualizaIndiceFalhasTest, ReportsDatabaseErrorsAndClosesTheFile)
{
    QFile texto(pasta.path() + QStringLiteral("/IND0002.MDB"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    // Plain text, about 5 600 bytes of it, which the database layer cannot read as a database.
    texto.write(QByteArray("isto nao e um banco de dados").repeated(200));
    texto.close();

    fixtures::TabelaIndiceFixture vazio = fixtures::tabelaPercentualMensal(meses(2014, 1, {1, 2}));
    // An Indexador table with no row, so reading its first row finds no current row.
    vazio.indexadorVazio = true;
    pasta.escreve(QStringLiteral("IND0003.MDB"), vazio);

    pasta.escreve(QStringLiteral("IND0004.MDB"), fixtures::tabelaPercentualMensal(meses(2014, 1, {1, 2})));
    {
        fixtures::TabelaIndiceFixture semIndices;
        // A valid table whose Indices is then dropped. The block closes the database before the
        // calls below open it.
        const QString path = pasta.escreve(QStringLiteral("IND0005.MDB"), semIndices);
        Database db = Database::open(path);
        db.execute(QStringLiteral("DROP TABLE Indices;"));
    }

    struct Falha {
        const char* arquivo;
        int numero;
    };
    for (const Falha& f : {Falha{"IND0002.MDB", erro_banco::kFormatoNaoReconhecido},
                           Falha{"IND0003.MDB", erro_banco::kSemLinhaCorrente},
                           Falha{"IND0005.MDB", erro_banco::kTabelaInexistente}}) {
        SCOPED_TRACE(f.arquivo);
        EXPECT_EQ(errorNumber(QString::fromLatin1(f.arquivo)), f.numero);
        EXPECT_FALSE(fator);
        EXPECT_EQ(openHandles(QString::fromLatin1(f.arquivo)), 0);
    }
    // A readable table beside the broken ones still updates: 1,01 × 1,02 gives 3,02.
    EXPECT_EQ(errorNumber(QStringLiteral("IND0004.MDB")), 0);
    ASSERT_TRUE(fator);
    EXPECT_DOUBLE_EQ(*fator, 3.02);
    EXPECT_EQ(openHandles(QStringLiteral("IND0004.MDB")), 0);
}

}  // namespace
}  // namespace zev
