// Date addition and subtraction and its report text, under pinned Brazilian settings. Inputs are the
// texts the boxes hold once left and the indexes of the chosen list items.
#include "calculators/core/AdicaoData.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zev {
namespace {

// These are the indexes of the operation list; -1 stands for no item chosen, as in the
// sem_operacao case.
constexpr int kAdicao = 0;
constexpr int kSubtracao = 1;
// The order matches the indexes of the unit list, 0 to 6, so reordering it changes which unit
// every case picks.
enum Unidade { Dias, Semanas, Meses, Anos, Horas, Minutos, Segundos };

// nome also becomes the test's name, so it holds only letters, digits and underscores.
struct CasoAdicao {
    const char* nome;
    EntradaAdicaoData entrada;
    const char* esperado;
};

// Without this, gtest would print the raw bytes of the case in a failure message.
void PrintTo(const CasoAdicao& c, std::ostream* os)
{
    *os << c.nome;
}

class CalculaAdicaoData : public testing::TestWithParam<CasoAdicao> {};

TEST_P(CalculaAdicaoData, ShowsTheResultingDate)
{
    const CasoAdicao& c = GetParam();
    // An empty expected string means that no date is shown.
    EXPECT_EQ(calculaAdicaoData(c.entrada, ConfiguracaoRegional::brasil()).toStdString(), c.esperado);
}

// Date units show only the date, while hours, minutes and seconds add the time; subtracting 10
// days from 10/03/2024 crosses leap February and gives 29/02/2024.
INSTANTIATE_TEST_SUITE_P(
    PorUnidade, CalculaAdicaoData,
    testing::Values(
        CasoAdicao{"dias", {"01/01/2024", kAdicao, Dias, "45"}, "15/02/2024"},
        CasoAdicao{"semanas", {"01/01/2024", kAdicao, Semanas, "2"}, "15/01/2024"},
        CasoAdicao{"meses", {"15/01/2024", kAdicao, Meses, "13"}, "15/02/2025"},
        CasoAdicao{"anos", {"15/01/2024", kAdicao, Anos, "10"}, "15/01/2034"},
        CasoAdicao{"horas", {"01/01/2024", kAdicao, Horas, "5"}, "01/01/2024 05:00:00"},
        CasoAdicao{"minutos", {"01/01/2024", kAdicao, Minutos, "90"}, "01/01/2024 01:30:00"},
        CasoAdicao{"segundos", {"01/01/2024", kAdicao, Segundos, "3661"}, "01/01/2024 01:01:01"},
        CasoAdicao{"subtrai_dias", {"10/03/2024", kSubtracao, Dias, "10"}, "29/02/2024"},
        CasoAdicao{"subtrai_semanas", {"15/01/2024", kSubtracao, Semanas, "3"}, "25/12/2023"},
        CasoAdicao{"subtrai_meses", {"31/03/2024", kSubtracao, Meses, "1"}, "29/02/2024"},
        CasoAdicao{"subtrai_anos", {"29/02/2024", kSubtracao, Anos, "1"}, "28/02/2023"},
        CasoAdicao{"subtrai_minutos", {"01/01/2024", kSubtracao, Minutos, "1"}, "31/12/2023 23:59:00"},
        CasoAdicao{"subtrai_segundos", {"01/01/2024", kSubtracao, Segundos, "1"}, "31/12/2023 23:59:59"}),
    [](const testing::TestParamInfo<CasoAdicao>& caso) { return std::string(caso.param.nome); });

// A month sum that overshoots falls back to the last day of the month (31/01 + 1 month gives
// 29/02/2024 or 28/02/2023), but +2 months is counted from the start date and keeps the 31st.
INSTANTIATE_TEST_SUITE_P(
    Calendario, CalculaAdicaoData,
    testing::Values(
        CasoAdicao{"31_01_mais_um_mes_cai_no_fim", {"31/01/2024", kAdicao, Meses, "1"}, "29/02/2024"},
        CasoAdicao{"31_01_mais_dois_meses_guarda_o_dia", {"31/01/2024", kAdicao, Meses, "2"}, "31/03/2024"},
        CasoAdicao{"31_01_mais_um_mes_ano_comum", {"31/01/2023", kAdicao, Meses, "1"}, "28/02/2023"},
        CasoAdicao{"29_02_mais_um_ano", {"29/02/2024", kAdicao, Anos, "1"}, "28/02/2025"},
        CasoAdicao{"29_02_mais_quatro_anos", {"29/02/2024", kAdicao, Anos, "4"}, "29/02/2028"},
        CasoAdicao{"horas_cruzam_a_meia_noite", {"01/01/2024", kAdicao, Horas, "30"}, "02/01/2024 06:00:00"},
        CasoAdicao{"vinte_e_quatro_horas_sem_hora", {"01/01/2024", kAdicao, Horas, "24"}, "02/01/2024"},
        CasoAdicao{
            "horas_para_tras_cruzam_o_ano", {"01/01/2024", kSubtracao, Horas, "25"}, "30/12/2023 23:00:00"},
        CasoAdicao{"ultimo_dia_suportado", {"31/12/9998", kAdicao, Anos, "1"}, "31/12/9999"},
        CasoAdicao{"primeiro_dia_suportado", {"02/01/100", kSubtracao, Dias, "1"}, "01/01/0100"},
        CasoAdicao{"quantidade_com_decimais_usa_a_parte_inteira",
                   {"01/01/2024", kAdicao, Dias, "2,7"},
                   "03/01/2024"}),
    [](const testing::TestParamInfo<CasoAdicao>& caso) { return std::string(caso.param.nome); });

// An incomplete input, or a result outside 01/01/100 to 31/12/9999, shows no date.
INSTANTIATE_TEST_SUITE_P(
    SemResultado, CalculaAdicaoData,
    testing::Values(CasoAdicao{"abaixo_do_ano_100", {"01/01/100", kSubtracao, Dias, "1"}, ""},
                    CasoAdicao{"segundos_abaixo_do_ano_100", {"01/01/100", kSubtracao, Segundos, "1"}, ""},
                    CasoAdicao{"acima_do_ano_9999", {"31/12/9999", kAdicao, Dias, "1"}, ""},
                    CasoAdicao{"milhoes_de_dias", {"01/01/2024", kAdicao, Dias, "9999999"}, ""},
                    CasoAdicao{"milhoes_de_anos", {"01/01/2024", kSubtracao, Anos, "9999999"}, ""},
                    CasoAdicao{"quantidade_enorme", {"01/01/2024", kAdicao, Segundos, "1E+300"}, ""},
                    CasoAdicao{"quantidade_zero", {"01/01/2024", kAdicao, Dias, "0"}, ""},
                    CasoAdicao{"quantidade_vazia", {"01/01/2024", kAdicao, Dias, ""}, ""},
                    CasoAdicao{"quantidade_texto", {"01/01/2024", kAdicao, Dias, "dez"}, ""},
                    CasoAdicao{"data_vazia", {"", kAdicao, Dias, "1"}, ""},
                    CasoAdicao{"data_invalida", {"30/02/2024", kAdicao, Dias, "1"}, ""},
                    CasoAdicao{"hora_do_dia", {"10:30", kAdicao, Dias, "1"}, ""},
                    CasoAdicao{"sem_operacao", {"01/01/2024", -1, Dias, "1"}, ""},
                    CasoAdicao{"sem_unidade", {"01/01/2024", kAdicao, -1, "1"}, ""}),
    [](const testing::TestParamInfo<CasoAdicao>& caso) { return std::string(caso.param.nome); });

// For example, "-5" becomes 5, "2,7" becomes 2 and "1.234" loses its thousands dot; a value whose
// whole part is 0 becomes empty, a non-numeric text stays as typed, and "1E+20" is written out in
// full digits.
TEST(ReformataQuantidade, WholePartOfTheAbsoluteValueAndZeroEmpties)
{
    const struct {
        const char* digitado;
        const char* esperado;
    } casos[] = {{"-5", "5"}, {"2,7", "2"},   {"1.234", "1234"},
                 {"0", ""},   {"0,9", ""},    {"-0", ""},
                 {"", ""},    {"dez", "dez"}, {"1E+20", "100000000000000000000"}};
    for (const auto& c : casos)
        EXPECT_EQ(
            reformataQuantidade(QString::fromUtf8(c.digitado), ConfiguracaoRegional::brasil()).toStdString(),
            c.esperado)
            << c.digitado;
}

TEST(TextoRelatorioAdicaoData, PrintsTheParametersAndTheResult)
{
    const EntradaAdicaoData entrada{"01/01/2024", kSubtracao, Segundos, "1"};
    const QString texto =
        textoRelatorioAdicaoData(entrada, calculaAdicaoData(entrada, ConfiguracaoRegional::brasil()));
    // Each line ends with CR LF, the quantity is printed as typed, and the result line repeats the
    // computed text.
    EXPECT_EQ(texto, QStringLiteral("\r\n"
                                    "------------------------[ PARÂMETROS ]------------------------\r\n"
                                    "\r\n"
                                    "          DATA.................: 01/01/2024\r\n"
                                    "          OPERAÇÃO EFETUADA....: Subtração\r\n"
                                    "          INTERVALO DE TEMPO...: Segundos\r\n"
                                    "          QUANTIDADE ..........: 1\r\n"
                                    "\r\n"
                                    "------------------------[ RESULTADO ]-------------------------\r\n"
                                    "\r\n"
                                    "          DATA.................: 31/12/2023 23:59:59\r\n"));
}

TEST(TextoRelatorioAdicaoData, AnIncompleteInputPrintsEmptyValues)
{
    // The report has 11 lines, each ended by CR LF, so the split gives 12 pieces; index 4 is the
    // operation, 5 the unit, 6 the quantity and 10 the resulting date.
    const QStringList l = textoRelatorioAdicaoData({"01/01/2024", -1, -1, ""}, QString()).split("\r\n");
    ASSERT_EQ(l.size(), 12);
    // The -1 indexes and the empty quantity print blank values after labels that stay unchanged.
    EXPECT_EQ(l[4], QStringLiteral("          OPERAÇÃO EFETUADA....: "));
    EXPECT_EQ(l[5], QStringLiteral("          INTERVALO DE TEMPO...: "));
    EXPECT_EQ(l[6], QStringLiteral("          QUANTIDADE ..........: "));
    EXPECT_EQ(l[10], QStringLiteral("          DATA.................: "));
}

}  // namespace
}  // namespace zev
