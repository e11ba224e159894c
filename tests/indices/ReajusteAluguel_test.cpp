// The rent readjustment over index tables written into a temporary data folder: the published IGP-M
// series and small hand-made tables for the gaps.
#include "indices/core/ReajusteAluguel.h"
#include "indices/support/FixtureIndices.h"
#include "platform/core/BancoDados.h"
#include "shell/core/Globais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Lets gtest print QString values in failure messages as quoted UTF-8 text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zev {
namespace {

using fixtures::meses;

const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();
const QString kCrLf = QStringLiteral("\r\n");

// The codes given to EntradaReajusteAluguel::periodo. Cases with no period selected pass −1
// instead.
constexpr int kAnual = 0;
constexpr int kSemestral = 1;
constexpr int kTrimestral = 2;

// Joins the given lines with CR LF after each one, the last included, to match the whole result
// text.
QString linhas(std::initializer_list<const char*> lista)
{
    QString texto;
    for (const char* l : lista)
        texto += QString::fromUtf8(l) + kCrLf;
    return texto;
}

}  // namespace

// Defined in zev, beside TabelaReajuste, so gtest prints the list entries by description and file
// when the comparison of lists at the end fails.
void PrintTo(const TabelaReajuste& t, std::ostream* os)
{
    *os << t.descricao.toStdString() << " (" << t.arquivo.toStdString() << ")";
}

namespace {

class ReajusteAluguelTest : public ::testing::Test {
  protected:
    // The tables are written once per suite rather than per test. Every test and every derived
    // suite reads this same folder, and each of those suites builds and deletes its own copy.
    static void SetUpTestSuite()
    {
        // Called before any computation, since calcula hands NomesMeses to calculaReajusteAluguel
        // for month labels such as MAI/2011.
        preencheNomesMeses();
        // Held through a static pointer because the folder must outlive single tests.
        // TearDownTestSuite deletes it.
        pasta = new fixtures::PastaDadosTemporaria;
        ASSERT_TRUE(pasta->isValid());

        auto igpm = fixtures::tabelaPercentualMensal(fixtures::seriePublicada(QStringLiteral("igpm")));
        igpm.descricao = QStringLiteral("IGPM-FGV");
        pasta->escreve(QStringLiteral("IND0002.MDB"), igpm);

        // Up to 04/2012, with the figures of the quarterly example.
        pasta->escreve(QStringLiteral("IND0040.MDB"),
                       fixtures::tabelaPercentualMensal(meses(2011, 1, std::vector<double>(16, 0.5))));
        // February to April 2012: 1,0045 × 1,0021 × 1,0064 ≈ 1,013052, which is the 1,3052 % and
        // 1.013,05 of the trimestral case.
        auto trimestre = fixtures::tabelaPercentualMensal(meses(2012, 2, {0.45, 0.21, 0.64}));
        pasta->escreve(QStringLiteral("IND0041.MDB"), trimestre);

        // The first or the last month of the quarter missing; the table still says it reaches 04/2012.
        auto semPrimeiro = fixtures::tabelaPercentualMensal(meses(2012, 3, {0.21, 0.64}));
        pasta->escreve(QStringLiteral("IND0042.MDB"), semPrimeiro);
        auto semUltimo = fixtures::tabelaPercentualMensal(meses(2012, 2, {0.45, 0.21}));
        // The table really ends in March, but claims 04/2012. The coverage check passes, and the
        // gap is met only while the months are listed.
        semUltimo.atualizadoAte = QStringLiteral("04/2012");
        pasta->escreve(QStringLiteral("IND0043.MDB"), semUltimo);

        // 0,995 × 0,996 × 0,997 ≈ 0,988047, which is the −1,1953 % of indice_em_queda.
        pasta->escreve(QStringLiteral("IND0044.MDB"),
                       fixtures::tabelaPercentualMensal(meses(2012, 2, {-0.5, -0.4, -0.3})));
        // Twelve months at 1 % from October 2011 to September 2012, where projections stop.
        pasta->escreve(QStringLiteral("IND0045.MDB"),
                       fixtures::tabelaPercentualMensal(meses(2011, 10, std::vector<double>(12, 1.0))));
        // 10 000 % in February 2012 multiplies the rent by 101.
        pasta->escreve(QStringLiteral("IND0046.MDB"),
                       fixtures::tabelaPercentualMensal(meses(2012, 2, {10000.0, 0.0, 0.0})));

        // No Indexador row: a database error at the coverage check.
        auto semIndexador = fixtures::tabelaPercentualMensal(meses(2012, 2, {0.45}));
        semIndexador.indexadorVazio = true;
        pasta->escreve(QStringLiteral("IND0047.MDB"), semIndexador);
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }

    // A null arquivo leaves e.tabela unset, which the checks refuse as "Selecione o Índice" once
    // rent, date, year and period pass.
    static ResultadoReajusteAluguel calcula(const char* data, const char* aluguel, int periodo,
                                            const char* arquivo, const char* descricao = "Índice")
    {
        EntradaReajusteAluguel e;
        e.data = QString::fromUtf8(data);
        e.aluguel = QString::fromUtf8(aluguel);
        e.periodo = periodo;
        if (arquivo)
            e.tabela = TabelaReajuste{QString::fromUtf8(descricao), QString::fromUtf8(arquivo)};
        return calculaReajusteAluguel(e, pasta->path(), NomesMeses, kBr);
    }

    // The result text's lines, without their CR LF.
    static QStringList linhasDe(const ResultadoReajusteAluguel& r)
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(r.falha, FalhaReajuste::Nenhuma) << r.mensagem.toStdString();
        EXPECT_TRUE(r.texto.endsWith(kCrLf));
        QStringList l = r.texto.split(kCrLf);
        l.removeLast();
        return l;
    }

    // A single pointer shared by this fixture and the suites derived from it, which is why each
    // suite's setup replaces it and its teardown resets it.
    static inline fixtures::PastaDadosTemporaria* pasta = nullptr;
};

TEST_F(ReajusteAluguelTest, AnnualReadjustmentByPublishedIgpm)
{
    const ResultadoReajusteAluguel r = calcula("15/05/2012", "1.000,00", kAnual, "IND0002.MDB", "IGPM-FGV");
    // The split month is counted on 30 days. 1.000,00 / 30 × 14 = 466,67 and 1.036,53 / 30 × 16 =
    // 552,82, and together they make 1.019,49.
    ASSERT_EQ(r.falha, FalhaReajuste::Nenhuma) << r.mensagem.toStdString();

    // May 2011 to April 2012: 3,6534 %; the split month 14 days at 1.000,00 and 16 at 1.036,53.
    QString esperado = linhas({
        " ---------------------[ DADOS DO CONTRATO ]--------------------",
        "",
        " Aluguel ............: R$ 1.000,00",
        " Início do Contrato .: 15/05/2011",
        " Data do Reajuste ...: 15/05/2012",
        " Índice Adotado .....: IGPM-FGV",
        " Período Base .......: ANUAL",
        "",
        " --------------------[ CÁLCULO DO REAJUSTE ]-------------------",
        "",
        " Índices Utilizados no Cálculo:",
        " MAI/2011=0,43%; JUN/2011=-0,18%; JUL/2011=-0,12%; ",
        " AGO/2011=0,44%; SET/2011=0,65%; OUT/2011=0,53%; ",
        " NOV/2011=0,50%; DEZ/2011=-0,12%; JAN/2012=0,25%; ",
        " FEV/2012=-0,06%; MAR/2012=0,43%; ABR/2012=0,85%.",
        "",
        " Variação do Índice no Período ...: 3,6534%",
        " Valor do Aluguel Reajustado .....: R$ 1.036,53",
        "",
        " -------------[ VALOR PARA PAGAMENTO SE FRACIONADO ]-----------",
        "",
        " Aluguel Antigo (14 dias) .............. R$        466,67",
        " Aluguel Reajustado (16 dias) .......... R$        552,82",
        "                                         ----------------",
        " Valor do Aluguel no Mes de Reajuste ... R$      1.019,49",
        "",
        " --------------------[ PRÓXIMOS REAJUSTES ]--------------------",
        "",
    });
    // Each year's readjustment from the previous one; 2023 falls (-2,1588 %) and keeps the rent. The
    // series ends in 08/2023, so 15/05/2024 is not projected.
    struct Projecao {
        const char* indice;
        const char* aluguel;
    };
    // Each projection compounds on the previous rent. For example, 1.036,53 × 1,072994 ≈ 1.112,19.
    // After the −2,1588 % year the rent stays at 2.543,11.
    const Projecao projecoes[] = {
        {"7,2994", "1.112,19"},  {"7,9837", "1.200,98"},  {"3,5442", "1.243,54"},  {"10,6419", "1.375,87"},
        {"3,3678", "1.422,20"},  {"1,8953", "1.449,15"},  {"8,6555", "1.574,58"},  {"6,6908", "1.679,93"},
        {"32,0334", "2.218,06"}, {"14,6548", "2.543,11"}, {"-2,1588", "2.543,11"},
    };
    // Each projection adds four lines: date, index, new rent and a blank line.
    int ano = 2013;
    for (const Projecao& p : projecoes) {
        esperado += QStringLiteral(" DATA ...........: 15/05/%1").arg(ano++) + kCrLf;
        esperado += QStringLiteral(" ÍNDICE .........: %1%").arg(QString::fromUtf8(p.indice)) + kCrLf;
        esperado += QStringLiteral(" NOVO ALUGUEL ...: R$ %1").arg(QString::fromUtf8(p.aluguel)) + kCrLf;
        esperado += kCrLf;
    }
    EXPECT_EQ(r.texto, esperado);
}

TEST_F(ReajusteAluguelTest, FirstOfTheMonthHasNoSplitAndMatchesThePublishedYear)
{
    // June 2011 to May 2012: the published 4,26 % of the IGP-M over the 12 months to May 2012.
    const QStringList l = linhasDe(calcula("01/06/2012", "2.500,00", kAnual, "IND0002.MDB"));
    ASSERT_GT(l.size(), 20);
    EXPECT_EQ(l[3], QStringLiteral(" Início do Contrato .: 01/06/2011"));
    EXPECT_EQ(l[16], QStringLiteral(" Variação do Índice no Período ...: 4,2623%"));
    EXPECT_EQ(l[17], QStringLiteral(" Valor do Aluguel Reajustado .....: R$ 2.606,55"));
    EXPECT_EQ(l[18], QString());
    EXPECT_EQ(l[19], QStringLiteral(" --------------------[ PRÓXIMOS REAJUSTES ]--------------------"));
    EXPECT_EQ(l[21], QStringLiteral(" DATA ...........: 01/06/2013"));
}

struct CasoLista {
    const char* nome;
    const char* data;
    int periodo;
    const char* arquivo;
    std::vector<const char*> lista;  // the index list's lines
    const char* variacao;            // line 13
    const char* reajustado;          // line 14
};

void PrintTo(const CasoLista& c, std::ostream* os)
{
    *os << c.nome;
}

class ListaIndicesAluguel : public ReajusteAluguelTest, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListaIndicesAluguel, ListsEveryMonthOfThePeriod)
{
    const CasoLista& c = GetParam();
    const QStringList l = linhasDe(calcula(c.data, "1.000,00", c.periodo, c.arquivo));
    const int n = static_cast<int>(c.lista.size());
    // At least 14 + n lines are needed, so l[13 + n] is in range.
    ASSERT_GT(l.size(), 14 + n);
    EXPECT_EQ(l[10], QStringLiteral(" Índices Utilizados no Cálculo:"));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(l[11 + i], QString::fromUtf8(c.lista[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(l[11 + n], QString());
    EXPECT_EQ(l[12 + n],
              QStringLiteral(" Variação do Índice no Período ...: ") + QString::fromUtf8(c.variacao));
    EXPECT_EQ(l[13 + n],
              QStringLiteral(" Valor do Aluguel Reajustado .....: R$ ") + QString::fromUtf8(c.reajustado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaIndicesAluguel,
    ::testing::Values(CasoLista{"trimestral",
                                "15/05/2012",
                                kTrimestral,
                                "IND0041.MDB",
                                {" FEV/2012=0,45%; MAR/2012=0,21%; ABR/2012=0,64%."},
                                "1,3052%",
                                "1.013,05"},
                      CasoLista{"semestral",
                                "15/05/2012",
                                kSemestral,
                                "IND0002.MDB",
                                {" NOV/2011=0,50%; DEZ/2011=-0,12%; JAN/2012=0,25%; ",
                                 " FEV/2012=-0,06%; MAR/2012=0,43%; ABR/2012=0,85%."},
                                "1,8609%",
                                "1.018,60"},
                      // A missing first or last month: no update (0 %), the rent kept.
                      CasoLista{"primeiro_mes_ausente",
                                "15/05/2012",
                                kTrimestral,
                                "IND0042.MDB",
                                {" FEV/2012=INEXISTENTE;MAR/2012=0,21%; ABR/2012=0,64%."},
                                "0,0000%",
                                "1.000,00"},
                      CasoLista{"ultimo_mes_ausente",
                                "15/05/2012",
                                kTrimestral,
                                "IND0043.MDB",
                                {" FEV/2012=0,45%; MAR/2012=0,21%; ABR/2012=INEXISTENTE."},
                                "0,0000%",
                                "1.000,00"},
                      // A falling index: the negative percent shown, the rent kept.
                      CasoLista{"indice_em_queda",
                                "15/05/2012",
                                kTrimestral,
                                "IND0044.MDB",
                                {" FEV/2012=-0,50%; MAR/2012=-0,40%; ABR/2012=-0,30%."},
                                "-1,1953%",
                                "1.000,00"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(ReajusteAluguelTest, LastDayOfTheMonthSplitsThirtyDaysAndOne)
{
    // 31/01/2012 quarterly: Oct to Dec 2011 at 1 % a month; projections keep the day a shorter month
    // cut (30/04, 30/07, 30/10) and stop where the table ends (09/2012).
    const QStringList l = linhasDe(calcula("31/01/2012", "900,00", kTrimestral, "IND0045.MDB"));
    // 37 lines: the contract data, one list line, the split block and three four-line projections.
    ASSERT_EQ(l.size(), 37);
    EXPECT_EQ(l[3], QStringLiteral(" Início do Contrato .: 31/10/2011"));
    // 900,00 × 1,01³ = 900,00 × 1,030301 ≈ 927,27.
    EXPECT_EQ(l[14], QStringLiteral(" Valor do Aluguel Reajustado .....: R$ 927,27"));
    // 927,27 / 30 = 30,909: shown 30,91; the total keeps the four decimals: 930,909 shows 930,91.
    EXPECT_EQ(l[18], QStringLiteral(" Aluguel Antigo (30 dias) .............. R$        900,00"));
    EXPECT_EQ(l[19], QStringLiteral(" Aluguel Reajustado (01 dias) .......... R$         30,91"));
    EXPECT_EQ(l[21], QStringLiteral(" Valor do Aluguel no Mes de Reajuste ... R$        930,91"));
    // The total's column is right-aligned, so the line is 57 characters long.
    EXPECT_EQ(l[21].size(), 57);
    EXPECT_EQ(l[25], QStringLiteral(" DATA ...........: 30/04/2012"));
    // 927,27 × 1,030301 ≈ 955,36, from the first projection's three months at 1 %.
    EXPECT_EQ(l[27], QStringLiteral(" NOVO ALUGUEL ...: R$ 955,36"));
    EXPECT_EQ(l[29], QStringLiteral(" DATA ...........: 30/07/2012"));
    EXPECT_EQ(l[31], QStringLiteral(" NOVO ALUGUEL ...: R$ 984,30"));
    EXPECT_EQ(l[33], QStringLiteral(" DATA ...........: 30/10/2012"));
    EXPECT_EQ(l[34], QStringLiteral(" ÍNDICE .........: 3,0301%"));
    EXPECT_EQ(l[35], QStringLiteral(" NOVO ALUGUEL ...: R$ 1.014,12"));
}

TEST_F(ReajusteAluguelTest, SplitDaysFollowTheMonthLength)
{
    struct Caso {
        const char* data;
        const char* antigos;
        const char* novos;
    };
    // In every case the old-rent days are the days before the readjustment day (15 → 14, 29 → 28,
    // 2 → 1). The new-rent days depend on the month, as each case lists.
    for (const Caso& c : {Caso{"15/02/2012", "14", "14"}, Caso{"15/03/2012", "14", "16"},
                          Caso{"29/02/2012", "28", "01"}, Caso{"02/04/2012", "01", "28"}}) {
        const QString texto = calcula(c.data, "1.000,00", kTrimestral, "IND0045.MDB").texto;
        EXPECT_TRUE(texto.contains(QStringLiteral(" Aluguel Antigo (%1 dias)").arg(c.antigos))) << c.data;
        EXPECT_TRUE(texto.contains(QStringLiteral(" Aluguel Reajustado (%1 dias)").arg(c.novos))) << c.data;
    }
}

TEST_F(ReajusteAluguelTest, AmountsWiderThanTheirColumnAreWrittenWhole)
{
    // 10 000 % in one month: 9.999.999,99 becomes 1.009.999.998,99; its 16 days are 538.666.666,13.
    const QStringList l = linhasDe(calcula("15/05/2012", "9.999.999,99", kTrimestral, "IND0046.MDB"));
    ASSERT_GT(l.size(), 22);
    EXPECT_EQ(l[13], QStringLiteral(" Variação do Índice no Período ...: 10000,0000%"));
    EXPECT_EQ(l[14], QStringLiteral(" Valor do Aluguel Reajustado .....: R$ 1.009.999.998,99"));
    EXPECT_EQ(l[18], QStringLiteral(" Aluguel Antigo (14 dias) .............. R$  4.666.666,66"));
    EXPECT_EQ(l[19], QStringLiteral(" Aluguel Reajustado (16 dias) .......... R$ 538.666.666,13"));
    // 4.666.666,66 + 538.666.666,13 = 543.333.332,79, written at its full width past the column.
    EXPECT_EQ(l[21], QStringLiteral(" Valor do Aluguel no Mes de Reajuste ... R$ 543.333.332,79"));
}

TEST_F(ReajusteAluguelTest, CoverageNeedsTheMonthBeforeTheReadjustment)
{
    // IND0040 reaches 04/2012: any day of May 2012 computes, June does not; nothing to project.
    const ResultadoReajusteAluguel fimDeMaio = calcula("31/05/2012", "1.000,00", kAnual, "IND0040.MDB");
    ASSERT_EQ(fimDeMaio.falha, FalhaReajuste::Nenhuma);
    EXPECT_TRUE(fimDeMaio.texto.contains(QStringLiteral(" Aluguel Reajustado (01 dias)")));
    EXPECT_FALSE(fimDeMaio.texto.contains(QStringLiteral("PRÓXIMOS REAJUSTES")));

    const ResultadoReajusteAluguel junho = calcula("01/06/2012", "1.000,00", kAnual, "IND0040.MDB");
    EXPECT_EQ(junho.falha, FalhaReajuste::Cobertura);
    EXPECT_EQ(junho.mensagem,
              QStringLiteral("A tabela não possui os índices necessários para calcular o reajuste."));
    EXPECT_TRUE(junho.texto.isEmpty());
}

struct CasoFalha {
    const char* nome;
    const char* data;
    const char* aluguel;
    int periodo;
    const char* arquivo;
    FalhaReajuste falha;
    const char* mensagem;
};

void PrintTo(const CasoFalha& c, std::ostream* os)
{
    *os << c.nome;
}

// Derives from the suite fixture so calcula can reach the shared folder.
class VerificacoesAluguel : public ReajusteAluguelTest, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(VerificacoesAluguel, StopAtTheFirstFailingCheck)
{
    const CasoFalha& c = GetParam();
    // A null arquivo leaves no table selected, and −1 selects no period.
    const ResultadoReajusteAluguel r = calcula(c.data, c.aluguel, c.periodo, c.arquivo);
    EXPECT_EQ(r.falha, c.falha);
    EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_TRUE(r.texto.isEmpty());
}

// Each case passes every check before the one it fails, so the list runs in check order: rent,
// date, year, period, index. "1e300" and a minus sign are refused as rent, like text.
INSTANTIATE_TEST_SUITE_P(Casos, VerificacoesAluguel,
                         ::testing::Values(
                             // Everything wrong at once: the rent is checked first.
                             CasoFalha{"aluguel_texto", "x", "abc", -1, nullptr, FalhaReajuste::Aluguel,
                                       "Valor do Aluguel Inválido!"},
                             CasoFalha{"aluguel_vazio", "15/05/2012", "", kAnual, "IND0002.MDB",
                                       FalhaReajuste::Aluguel, "Valor do Aluguel Inválido!"},
                             CasoFalha{"aluguel_fora_da_faixa", "15/05/2012", "1e300", kAnual, "IND0002.MDB",
                                       FalhaReajuste::Aluguel, "Valor do Aluguel Inválido!"},
                             // The box drops a typed minus sign: a negative rent is no rent.
                             CasoFalha{"aluguel_negativo", "15/05/2012", "-1.000,00", kAnual, "IND0002.MDB",
                                       FalhaReajuste::Aluguel, "Valor do Aluguel Inválido!"},
                             CasoFalha{"data_invalida", "31/02/2012", "1.000,00", -1, nullptr,
                                       FalhaReajuste::Data, "Data do Reajuste Inválida!"},
                             CasoFalha{"data_vazia", "", "1.000,00", kAnual, "IND0002.MDB",
                                       FalhaReajuste::Data, "Data do Reajuste Inválida!"},
                             CasoFalha{"ano_1995", "31/12/1995", "1.000,00", -1, nullptr, FalhaReajuste::Ano,
                                       "Informe datas Acima de 1996!"},
                             // 1996 passes the year; the period is next.
                             CasoFalha{"ano_1996_sem_periodo", "01/01/1996", "1.000,00", -1, nullptr,
                                       FalhaReajuste::Periodo, "Selecione o Período Temporal de Reajuste!"},
                             CasoFalha{"sem_indice", "15/05/2012", "1.000,00", kAnual, nullptr,
                                       FalhaReajuste::Indice,
                                       "Selecione o Índice de Reajuste a ser Utilizado!"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(ReajusteAluguelTest, DatabaseFailuresEndWithAMessageAndChangeNothing)
{
    // A table removed after the list was made, one without its Indexador row, one damaged.
    const QString danificada = pasta->path() + QStringLiteral("/IND0048.MDB");
    {
        QFile arquivo(danificada);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("isto não é um banco de dados");
    }
    // IND0099.MDB is never written, IND0047.MDB has no Indexador row and IND0048.MDB is plain
    // text. Each must fail with the database failure and the file's name.
    for (const char* arquivo : {"IND0099.MDB", "IND0047.MDB", "IND0048.MDB"}) {
        const QFileInfo antes(pasta->path() + u'/' + QString::fromUtf8(arquivo));
        const ResultadoReajusteAluguel r = calcula("15/05/2012", "1.000,00", kAnual, arquivo);
        EXPECT_EQ(r.falha, FalhaReajuste::BancoDados) << arquivo;
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível ler a tabela de índices ") +
                                          QString::fromUtf8(arquivo)))
            << r.mensagem.toStdString();
        EXPECT_TRUE(r.texto.isEmpty());
        const QFileInfo depois(antes.filePath());
        // Existence, size and modification time must match for each file, including the one that
        // never existed, so the failed read neither creates nor alters a file.
        EXPECT_EQ(depois.exists(), antes.exists());
        EXPECT_EQ(depois.size(), antes.size());
        EXPECT_EQ(depois.lastModified(), antes.lastModified());
    }
    // No journal or write-ahead-log side files may be left in the folder after the failed reads.
    EXPECT_EQ(QDir(pasta->path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-wal")}),
              QStringList());
}

struct CasoSaida {
    const char* digitado;
    const char* texto;
    bool muitoGrande;
};

TEST(SaidaAluguel, FormatsOrRefusesTheTypedRent)
{
    // An amount in range is trimmed, loses a typed minus sign and is written with two decimals: "
    // -1.234,5 " becomes "1.234,50". An amount out of range keeps its trimmed text and sets
    // muitoGrande. Text that is no number keeps its trimmed text without the flag.
    const CasoSaida casos[] = {
        {"9999999,99", "9.999.999,99", false},
        {" -1.234,5 ", "1.234,50", false},
        {"0", "0,00", false},
        {"10000000", "10000000", true},
        {"10.000.000,0", "10.000.000,0", true},
        {"9999999,991", "9999999,991", true},
        // The amount the box would hold is compared, so a negative one is refused too.
        {"-10000000", "-10000000", true},
        {" 1e300 ", "1e300", true},
        {" abc ", "abc", false},
        {"", "", false},
    };
    for (const CasoSaida& c : casos) {
        const SaidaAluguel s = saidaAluguel(QString::fromUtf8(c.digitado), kBr);
        EXPECT_EQ(s.texto, QString::fromUtf8(c.texto)) << c.digitado;
        EXPECT_EQ(s.muitoGrande, c.muitoGrande) << c.digitado;
    }
}

// The index list at Load: which files are offered, which are deleted and which are kept.
TEST(ListaTabelasReajuste, OffersMonthlyPercentSeriesAndDropsDamagedFiles)
{
    fixtures::PastaDadosTemporaria pasta;
    ASSERT_TRUE(pasta.isValid());
    // escreve returns the written file's path, which is used below to reopen and lock tables.
    const auto escreve = [&pasta](const char* nome, fixtures::TabelaIndiceFixture t, const char* descricao) {
        t.descricao = QString::fromUtf8(descricao);
        return pasta.escreve(QString::fromUtf8(nome), t);
    };
    const auto percentual = fixtures::tabelaPercentualMensal(meses(2011, 12, {0.5, 0.6}));

    escreve("IND0021.MDB", percentual, "INCC-FGV");
    escreve("IND0002.MDB", percentual, "IGPM-FGV");
    auto niveis = percentual;
    niveis.tipoIndice = 1;
    // The same monthly percentages, but with tipoIndice set to 1. The file is kept and not
    // offered.
    escreve("IND0001.MDB", niveis, "TJSP");
    auto diaria = percentual;
    // A daily series, kept and not offered.
    diaria.variacao = QStringLiteral("D");
    escreve("IND0017.MDB", diaria, "SELIC");
    // Ends in December 1995 and is left out, while ate1996, reaching January 1996, is offered.
    auto ate1995 = fixtures::tabelaPercentualMensal(meses(1995, 11, {1.0, 1.0}));
    escreve("IND0003.MDB", ate1995, "INPC-IBGE");
    auto ate1996 = fixtures::tabelaPercentualMensal(meses(1996, 1, {1.0}));
    escreve("IND0004.MDB", ate1996, "IPCA-IBGE");
    auto vazio = percentual;
    vazio.indexadorVazio = true;
    escreve("IND0014.MDB", vazio, "");
    escreve("IND0015.TXT", percentual, "não é .MDB");
    escreve("OUTRO.MDB", percentual, "não é IND00");

    // Not a database, and a database cut after its header: both deleted.
    const auto bytes = [&pasta](const char* nome, const QByteArray& conteudo) {
        QFile f(pasta.path() + u'/' + QString::fromUtf8(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    bytes("IND0009.MDB", "texto qualquer");
    {
        // Only the first 60 bytes of a valid table are kept, overwriting the file.
        QFile inteira(escreve("IND0016.MDB", percentual, "POUPANÇA"));
        ASSERT_TRUE(inteira.open(QIODevice::ReadOnly));
        const QByteArray cabecalho = inteira.read(60);
        inteira.close();
        bytes("IND0016.MDB", cabecalho);
    }
    // Locked by another connection: kept and left out.
    const QString travada = escreve("IND0024.MDB", percentual, "IGP/DI-FGV");
    // An exclusive transaction with an uncommitted delete holds the file, so the listing cannot
    // read it while it lasts.
    Database trava = Database::open(travada);
    trava.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    trava.execute(QStringLiteral("DELETE FROM Indices"));

    const std::vector<TabelaReajuste> lista = listaTabelasReajuste(pasta.path(), kBr);
    const std::vector<TabelaReajuste> esperada = {
        {QStringLiteral("IGPM-FGV"), QStringLiteral("IND0002.MDB")},
        {QStringLiteral("IPCA-IBGE"), QStringLiteral("IND0004.MDB")},
        {QStringLiteral("INCC-FGV"), QStringLiteral("IND0021.MDB")},
    };
    // Only three files are offered, in file-name order, though IND0021.MDB was written before
    // IND0002.MDB.
    EXPECT_EQ(lista, esperada);

    const QDir dir(pasta.path());
    EXPECT_FALSE(dir.exists(QStringLiteral("IND0009.MDB")));
    EXPECT_FALSE(dir.exists(QStringLiteral("IND0016.MDB")));
    for (const char* mantido : {"IND0001.MDB", "IND0003.MDB", "IND0014.MDB", "IND0017.MDB", "IND0024.MDB",
                                "IND0015.TXT", "OUTRO.MDB"})
        EXPECT_TRUE(dir.exists(QString::fromUtf8(mantido))) << mantido;

    // Rolling back releases the lock and restores the rows, so IND0024.MDB joins the list and
    // makes four.
    trava.execute(QStringLiteral("ROLLBACK"));
    trava.close();
    EXPECT_EQ(listaTabelasReajuste(pasta.path(), kBr).size(), 4u);
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(listaTabelasReajuste(pasta.path() + QStringLiteral("/nenhuma"), kBr).empty());
}

}  // namespace
}  // namespace zev
