// The interest engine: rates, count modes, start choices and refusals.
#include "indices/core/Juros.h"
#include "indices/support/FixtureIndices.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using fixtures::reais;

// The Brazilian regional setup every case is computed under, so text such as "1.000,00" reads as
// one thousand and "10/01/2014" as day, month, year.
const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

// One row of the table holds the loose arguments passed in order to CalculaJuros and the three
// results expected back. Loose values may be numbers, text or an empty ValorSolto, so refusals of
// a wrong kind fit the same row shape as valid calls.
struct Juros {
    const char* nome;
    // Rate in percent per the unit named by periodoTaxa. For example, 12 a year simple gives 1 % a
    // month, and compounded it gives 1,12^(1/12) - 1 = 0,9489 % for one month.
    ValorSolto taxa;
    // Unit of the rate as the cases use it: 0 a year, 1 a month, 2 a day, while 3, -1 and 1,5 are
    // refused. In day counts a month rate is spread over 30 days, so 1,5 % a month simple over ten
    // days is 0,5 %.
    ValorSolto periodoTaxa;
    // 0 is simple and 1 compound, and the cases expect 0,5 to compound like 1 (seven months at 1
    // %: 1,01^7 - 1 = 7,2135 %). A type of 2, or text, is refused.
    ValorSolto tipoJuros;
    // How periods are counted, going by the case names: 0 calendar months, 1 month steps from the
    // start day, 2 days, 3 months and days in thirtieths. From 31/01/2014 a step lands on 28/02
    // and the next on 31/03, so an end of 30/03 still counts 1. Calendar months count 31/01 to
    // 01/02 as 1, where a step counts 0.
    ValorSolto contagem;
    // 0 starts at dataInicial. 1 starts at the later of dataInicial and dataAlternativa: 10/02
    // leaves 2 months to 15/04, while 10/12/2013 keeps 3. 2 starts at dataAlternativa alone, and
    // dataInicial may then be empty. Mode 1 with either date empty is refused.
    ValorSolto inicioContagem;
    ValorSolto dataAlternativa;
    // Base amount; zero, a negative or text refuse the call. 1E+300 still yields the percent and
    // the count, but an interest of 0, since the result cannot be held as money.
    ValorSolto valorBase;
    // Dates must be regional text or date values. A plain number such as 41649 is refused, as are
    // empty text and an impossible day like 32/01.
    ValorSolto dataInicial;
    ValorSolto dataFinal;
    const char* juros;  // the result
    double percentual;  // the percent of the span
    int periodos;       // the periods counted
};

// gtest calls this to print a failing parameter, so only the case name is shown rather than the
// raw bytes of the row.
void PrintTo(const Juros& j, std::ostream* os)
{
    *os << j.nome;
}

// Names each instantiated case after its nome. Every nome must therefore be unique within its
// suite and hold only letters, digits and underscores, as gtest requires.
std::string nomeDoCaso(const ::testing::TestParamInfo<Juros>& info)
{
    return info.param.nome;
}

// Each INSTANTIATE_TEST_SUITE_P below feeds its rows to the single TEST_P here.
class CalculaJurosTest : public ::testing::TestWithParam<Juros> {};

TEST_P(CalculaJurosTest, ComputesInterestPercentAndPeriods)
{
    const Juros& j = GetParam();
    // The whole computation is one call, and the row checks its three outputs together. A refusal
    // therefore shows as 0 interest, 0 percent and 0 periods at once.
    const JurosCalculados result =
        CalculaJuros(j.taxa, j.periodoTaxa, j.tipoJuros, j.contagem, j.inicioContagem, j.dataAlternativa,
                     j.valorBase, j.dataInicial, j.dataFinal, kBr);
    // The interest is cut, not rounded, to cents. For example, 1,5 % a month compounded over ten
    // days is 1,015^(10/30) - 1 = 0,4975 %, so 4,975 on 1.000,00 becomes 4,97.
    EXPECT_EQ(result.valor, reais(j.juros));
    // EXPECT_DOUBLE_EQ allows only a few ULPs of difference. The engine's percent must therefore
    // already be rounded to the four decimals the rows give, such as 0,3153 for 12 % a year
    // compounded over ten days (1,12^(10/360) - 1).
    EXPECT_DOUBLE_EQ(result.percentual, j.percentual);
    // Periods are in the unit of the count mode. Months and days count 31/01/9999 to 31/12/9999 as
    // 330 thirtieths (11 months), and steps count the same span as 11.
    EXPECT_EQ(result.periodos, j.periodos);
}

// 1 % a month, simple, on 1.000,00 unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Contagens, CalculaJurosTest,
    ::testing::Values(
        Juros{"exemplo_do_deposito", 1, 1, 0, 1, 0, "10/01/2014", "1.000,00", "10/01/2014", "15/04/2014",
              "30,00", 3, 3},
        Juros{"passo_31jan_a_27fev", 1, 1, 0, 1, 0, "", "1.000,00", "31/01/2014", "27/02/2014", "0", 0, 0},
        Juros{"passo_31jan_a_28fev", 1, 1, 0, 1, 0, "", "1.000,00", "31/01/2014", "28/02/2014", "10,00", 1,
              1},
        Juros{"passo_31jan_a_30mar", 1, 1, 0, 1, 0, "", "1.000,00", "31/01/2014", "30/03/2014", "10,00", 1,
              1},
        Juros{"passo_31jan_a_31mar", 1, 1, 0, 1, 0, "", "1.000,00", "31/01/2014", "31/03/2014", "20,00", 2,
              2},
        Juros{"calendario_31jan_a_01fev", 1, 1, 0, 0, 0, "", "1.000,00", "31/01/2014", "01/02/2014", "10,00",
              1, 1},
        Juros{"passo_31jan_a_01fev", 1, 1, 0, 1, 0, "", "1.000,00", "31/01/2014", "01/02/2014", "0", 0, 0},
        // 74 days at 1/30 % a day: 2,4666...% -> 2,4667 %; 24,667 cut to 24,66
        Juros{"dias", 1, 1, 0, 2, 0, "", "1.000,00", "10/01/2014", "25/03/2014", "24,66", 2.4667, 74},
        Juros{"meses_e_dias", 1, 1, 0, 3, 0, "", "1.000,00", "10/01/2014", "25/03/2014", "25,00", 2.5, 75},
        // one whole month to 28/02, then one day: 31 periods
        Juros{"meses_e_dias_mes_curto", 1, 1, 0, 3, 0, "", "1.000,00", "31/01/2014", "01/03/2014", "10,33",
              1.0333, 31},
        Juros{"composto_7_meses", 1, 1, 1, 1, 0, "", "1.000,00", "10/01/2014", "10/08/2014", "72,13", 7.2135,
              7},
        Juros{"tipo_fracionario_e_composto", 1, 1, 0.5, 1, 0, "", "1.000,00", "10/01/2014", "10/08/2014",
              "72,13", 7.2135, 7}),
    nomeDoCaso);

// The end date before or equal to the start: no period in any mode, and no refusal.
INSTANTIATE_TEST_SUITE_P(
    SemPeriodo, CalculaJurosTest,
    ::testing::Values(
        Juros{"antes_calendario", 1, 1, 0, 0, 0, "", "1.000,00", "15/03/2014", "20/01/2014", "0", 0, 0},
        Juros{"antes_passo", 1, 1, 0, 1, 0, "", "1.000,00", "15/03/2014", "20/01/2014", "0", 0, 0},
        Juros{"antes_dias", 1, 1, 0, 2, 0, "", "1.000,00", "15/03/2014", "20/01/2014", "0", 0, 0},
        Juros{"antes_meses_e_dias", 1, 1, 0, 3, 0, "", "1.000,00", "15/03/2014", "20/01/2014", "0", 0, 0},
        Juros{"igual_calendario", 1, 1, 0, 0, 0, "", "1.000,00", "15/03/2014", "15/03/2014", "0", 0, 0},
        Juros{"igual_passo", 1, 1, 0, 1, 0, "", "1.000,00", "15/03/2014", "15/03/2014", "0", 0, 0},
        Juros{"igual_dias", 1, 1, 0, 2, 0, "", "1.000,00", "15/03/2014", "15/03/2014", "0", 0, 0},
        Juros{"igual_meses_e_dias", 1, 1, 0, 3, 0, "", "1.000,00", "15/03/2014", "15/03/2014", "0", 0, 0}),
    nomeDoCaso);

// The rate per period of every unit, for months (one month from 10/01/2014, or as many as said) and
// for days (ten days).
INSTANTIATE_TEST_SUITE_P(Taxas, CalculaJurosTest,
                         ::testing::Values(Juros{"ano_simples_meses", 12, 0, 0, 1, 0, "", "1.000,00",
                                                 "10/01/2014", "10/02/2014", "10,00", 1, 1},
                                           Juros{"ano_composto_meses", 12, 0, 1, 1, 0, "", "1.000,00",
                                                 "10/01/2014", "10/02/2014", "9,48", 0.9489, 1},
                                           Juros{"mes_composto_3_meses", 1, 1, 1, 0, 0, "", "1.000,00",
                                                 "10/01/2014", "10/04/2014", "30,30", 3.0301, 3},
                                           Juros{"dia_simples_2_meses", "0,1", 2, 0, 1, 0, "", "1.000,00",
                                                 "10/01/2014", "10/03/2014", "60,00", 6, 2},
                                           Juros{"dia_composto_2_meses", "0,1", 2, 1, 1, 0, "", "1.000,00",
                                                 "10/01/2014", "10/03/2014", "61,80", 6.1805, 2},
                                           Juros{"ano_simples_dias", 36, 0, 0, 2, 0, "", "1.000,00",
                                                 "10/01/2014", "20/01/2014", "10,00", 1, 10},
                                           Juros{"ano_composto_dias", 12, 0, 1, 2, 0, "", "1.000,00",
                                                 "10/01/2014", "20/01/2014", "3,15", 0.3153, 10},
                                           Juros{"mes_simples_dias", "1,5", 1, 0, 2, 0, "", "1.000,00",
                                                 "10/01/2014", "20/01/2014", "5,00", 0.5, 10},
                                           Juros{"mes_composto_dias", "1,5", 1, 1, 2, 0, "", "1.000,00",
                                                 "10/01/2014", "20/01/2014", "4,97", 0.4975, 10},
                                           Juros{"dia_simples_dias", "0,1", 2, 0, 2, 0, "", "1.000,00",
                                                 "10/01/2014", "20/01/2014", "10,00", 1, 10},
                                           Juros{"dia_composto_dias", "0,1", 2, 1, 2, 0, "", "1.000,00",
                                                 "10/01/2014", "20/01/2014", "10,04", 1.0045, 10},
                                           Juros{"taxa_zero", 0, 1, 0, 1, 0, "", "1.000,00", "10/01/2014",
                                                 "10/08/2014", "0", 0, 0}),
                         nomeDoCaso);

// From 10/01/2014 to 15/04/2014 (three whole months) unless the start moves.
INSTANTIATE_TEST_SUITE_P(Inicio, CalculaJurosTest,
                         ::testing::Values(Juros{"alternativa_posterior", 1, 1, 0, 1, 1, "10/02/2014",
                                                 "1.000,00", "10/01/2014", "15/04/2014", "20,00", 2, 2},
                                           Juros{"alternativa_anterior", 1, 1, 0, 1, 1, "10/12/2013",
                                                 "1.000,00", "10/01/2014", "15/04/2014", "30,00", 3, 3},
                                           Juros{"alternativa_igual", 1, 1, 0, 1, 1, "10/01/2014", "1.000,00",
                                                 "10/01/2014", "15/04/2014", "30,00", 3, 3},
                                           Juros{"so_alternativa", 1, 1, 0, 1, 2, "10/12/2013", "1.000,00",
                                                 "10/01/2014", "15/04/2014", "40,00", 4, 4},
                                           Juros{"so_alternativa_inicial_vazia", 1, 1, 0, 1, 2, "10/02/2014",
                                                 "1.000,00", "", "15/04/2014", "20,00", 2, 2},
                                           Juros{"inicial_alternativa_vazia", 1, 1, 0, 1, 0, "", "1.000,00",
                                                 "10/01/2014", "15/04/2014", "30,00", 3, 3},
                                           Juros{"datas_como_valores", 1, 1, 0, 1, 0, ValorSolto(), 1000,
                                                 fixtures::data(2014, 1, 10), fixtures::data(2014, 4, 15),
                                                 "30,00", 3, 3}),
                         nomeDoCaso);

// Each argument out of its range refuses the call: 0, and both results 0.
INSTANTIATE_TEST_SUITE_P(
    Recusas, CalculaJurosTest,
    ::testing::Values(
        Juros{"taxa_texto", "abc", 1, 0, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"taxa_negativa", -1, 1, 0, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"taxa_nula", ValorSolto(), 1, 0, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"periodo_3", 1, 3, 0, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"periodo_negativo", 1, -1, 0, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"periodo_fracionario", 1, 1.5, 0, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"tipo_2", 1, 1, 2, 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"tipo_texto", 1, 1, "x", 1, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"contagem_4", 1, 1, 0, 4, 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"contagem_fracionaria", 1, 1, 0, "2,5", 0, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0,
              0},
        Juros{"inicio_3", 1, 1, 0, 1, 3, "10/01/2014", "1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"inicio_1_sem_alternativa", 1, 1, 0, 1, 1, "", "1.000,00", "10/01/2014", "15/04/2014", "0", 0,
              0},
        Juros{"inicio_2_alternativa_invalida", 1, 1, 0, 1, 2, "31/02/2014", "1.000,00", "10/01/2014",
              "15/04/2014", "0", 0, 0},
        Juros{"valor_zero", 1, 1, 0, 1, 0, "", "0,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"valor_negativo", 1, 1, 0, 1, 0, "", "-1.000,00", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"valor_texto", 1, 1, 0, 1, 0, "", "mil", "10/01/2014", "15/04/2014", "0", 0, 0},
        Juros{"inicial_vazia", 1, 1, 0, 1, 0, "", "1.000,00", "", "15/04/2014", "0", 0, 0},
        Juros{"inicial_vazia_inicio_1", 1, 1, 0, 1, 1, "10/01/2014", "1.000,00", "", "15/04/2014", "0", 0, 0},
        Juros{"inicial_numero", 1, 1, 0, 1, 0, "", "1.000,00", 41649, "15/04/2014", "0", 0, 0},
        Juros{"final_vazia", 1, 1, 0, 1, 0, "", "1.000,00", "10/01/2014", "", "0", 0, 0},
        Juros{"final_invalida", 1, 1, 0, 1, 0, "", "1.000,00", "10/01/2014", "32/01/2014", "0", 0, 0}),
    nomeDoCaso);

// The limits: counts beyond 16 bits are refused, month steps past 31/12/9999 are later than any end,
// and results that do not fit never end the program.
INSTANTIATE_TEST_SUITE_P(
    Limites, CalculaJurosTest,
    ::testing::Values(
        // 32 767 days fit the count of periods (periodos); 32 768 do not.
        Juros{"dias_32767", 1, 1, 0, 2, 0, "", "1.000,00", "01/01/2000", "17/09/2089", "10.922,33", 1092.2333,
              32767},
        Juros{"dias_32768", 1, 1, 0, 2, 0, "", "1.000,00", "01/01/2000", "18/09/2089", "0", 0, 0},
        Juros{"meses_107988", 1, 1, 0, 0, 0, "", "1.000,00", "01/01/1000", "01/01/9999", "0", 0, 0},
        Juros{"passo_ate_9999", 1, 1, 0, 1, 0, "", "1.000,00", "31/01/9999", "31/12/9999", "110,00", 11, 11},
        Juros{"meses_e_dias_ate_9999", 1, 1, 0, 3, 0, "", "1.000,00", "31/01/9999", "31/12/9999", "110,00",
              11, 330},
        Juros{"passo_de_9998", 1, 1, 0, 1, 0, "", "1.000,00", "15/12/9998", "31/12/9999", "120,00", 12, 12},
        // an interest beyond the money range: 0, the percent and the count stay
        Juros{"juros_fora_da_faixa", 1, 1, 0, 1, 0, "", "1E+300", "10/01/2014", "10/02/2014", "0", 1, 1},
        // a percent that overflows a double: refused
        Juros{"percentual_infinito", "1E+300", 1, 1, 1, 0, "", "1.000,00", "10/01/2014", "10/08/2014", "0", 0,
              0}),
    nomeDoCaso);

}  // namespace
}  // namespace zev
