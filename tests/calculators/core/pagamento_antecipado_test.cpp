// The early-payment computation and its report text, under pinned Brazilian settings. Inputs are the
// texts the window holds after leaving each box (amounts and rate with the trailing blank).
#include "calculators/core/PagamentoAntecipado.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include <gtest/gtest.h>

#include <ostream>

namespace zev {

void PrintTo(const ResultadoPagamentoAntecipado& r, std::ostream* os)
{
    *os << "{tt '" << r.ttPrestacao.toStdString() << "', lista '" << r.lista.toStdString() << "', total '"
        << r.total.toStdString() << "', abatimento '" << r.abatimento.toStdString() << "', vencida "
        << r.parcelaVencida << "}";
}

namespace {

struct CasoAntecipado {
    const char* nome;
    EntradaPagamentoAntecipado entrada;
    ResultadoPagamentoAntecipado esperado;
};

void PrintTo(const CasoAntecipado& c, std::ostream* os)
{
    *os << c.nome;
}

ResultadoPagamentoAntecipado resultado(QString tt, QStringList lista = {}, QString total = {},
                                       QString abatimento = {}, bool vencida = false)
{
    ResultadoPagamentoAntecipado r;
    r.ttPrestacao = tt;
    for (const QString& linha : lista)
        r.lista += linha + QStringLiteral("\r\n");
    r.total = total;
    r.abatimento = abatimento;
    r.parcelaVencida = vencida;
    return r;
}

ResultadoPagamentoAntecipado vencida(QString tt)
{
    return resultado(tt, {}, {}, {}, true);
}

class CalculaPagamentoAntecipado : public testing::TestWithParam<CasoAntecipado> {};

TEST_P(CalculaPagamentoAntecipado, FillsTheResults)
{
    const CasoAntecipado& c = GetParam();
    EXPECT_EQ(calculaPagamentoAntecipado(c.entrada, ConfiguracaoRegional::brasil()), c.esperado);
}

const QString kMil = "1.000,00 ";
const QString kHoje = "01/01/2024";
const QString kVenc = "31/01/2024";
const QString kUm = "1,0000 ";

INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaPagamentoAntecipado,
    testing::Values(
        CasoAntecipado{
            "exemplo_tres_parcelas_fim_de_mes",
            {kMil, "3", kHoje, kVenc, kUm},
            resultado("3.000,00 ",
                      {"31/01/2024 R$    990,10 ", "29/02/2024 R$    980,62 ", "31/03/2024 R$    970,59 "},
                      "2.941,31 ", "58,69 ")},
        CasoAntecipado{
            "taxa_zero_sem_desconto",
            {kMil, "3", kHoje, kVenc, "0,0000 "},
            resultado("3.000,00 ",
                      {"31/01/2024 R$  1.000,00 ", "29/02/2024 R$  1.000,00 ", "31/03/2024 R$  1.000,00 "},
                      "3.000,00 ", "0,00 ")},
        CasoAntecipado{"uma_parcela",
                       {kMil, "1", kHoje, "02/01/2024", kUm},
                       resultado("1.000,00 ", {"02/01/2024 R$    999,67 "}, "999,67 ", "0,33 ")},
        CasoAntecipado{
            "nenhuma_parcela", {kMil, "0", kHoje, kVenc, kUm}, resultado("0,00 ", {}, "0,00 ", "0,00 ")},
        // From a million up the amount column grows to the whole amount, in the list as in the totals.
        CasoAntecipado{"valor_acima_de_um_milhao_inteiro_na_lista",
                       {"1.234.567,89 ", "3", kHoje, kVenc, "0,0000 "},
                       resultado("3.703.703,67 ",
                                 {"31/01/2024 R$1.234.567,89 ", "29/02/2024 R$1.234.567,89 ",
                                  "31/03/2024 R$1.234.567,89 "},
                                 "3.703.703,67 ", "0,00 ")},
        CasoAntecipado{"ultimo_valor_que_cabe_na_coluna",
                       {"999.999,99 ", "1", kHoje, kVenc, "0,0000 "},
                       resultado("999.999,99 ", {"31/01/2024 R$999.999,99 "}, "999.999,99 ", "0,00 ")},
        CasoAntecipado{"vencimento_no_dia_da_quitacao", {kMil, "3", kHoje, kHoje, kUm}, vencida("3.000,00 ")},
        CasoAntecipado{
            "vencimento_antes_da_quitacao", {kMil, "3", kHoje, "31/12/2023", kUm}, vencida("3.000,00 ")},
        CasoAntecipado{"vencida_mesmo_sem_taxa", {kMil, "3", kHoje, kHoje, ""}, vencida("3.000,00 ")},
        CasoAntecipado{"sem_datas_so_o_total_original", {kMil, "3", "", "", kUm}, resultado("3.000,00 ")},
        CasoAntecipado{"data_invalida_so_o_total_original",
                       {kMil, "3", kHoje, "30/02/2024", kUm},
                       resultado("3.000,00 ")},
        CasoAntecipado{"sem_taxa_so_o_total_original", {kMil, "3", kHoje, kVenc, ""}, resultado("3.000,00 ")},
        CasoAntecipado{
            "taxa_texto_so_o_total_original", {kMil, "3", kHoje, kVenc, "abc"}, resultado("3.000,00 ")},
        CasoAntecipado{"prestacao_texto_nada", {"abc", "3", kHoje, kVenc, kUm}, resultado({})},
        CasoAntecipado{"prestacao_vazia_nada", {"", "3", kHoje, kVenc, kUm}, resultado({})},
        CasoAntecipado{"parcelas_vazia_nada", {kMil, "", kHoje, kVenc, kUm}, resultado({})},
        CasoAntecipado{"parcelas_nao_inteira_nada", {kMil, "2,5", kHoje, kVenc, kUm}, resultado({})},
        // The boxes drop a typed minus sign; a negative instalment or a rate that leaves no positive
        // base 1 + t/100 reads as no input at all, and no negative amount is ever listed.
        CasoAntecipado{
            "prestacao_negativa_nada", {"-100,00", "3", "01/01/2014", "01/02/2014", "1"}, resultado({})},
        CasoAntecipado{"taxa_abaixo_de_menos_cem_so_o_total_original",
                       {"1.934,65", "23", "01/01/2014", "31/01/2014", "-238"},
                       resultado("44.496,95 ")},
        CasoAntecipado{"taxa_de_menos_cem_so_o_total_original",
                       {kMil, "3", kHoje, kVenc, "-100,0000 "},
                       resultado("3.000,00 ")}),
    [](const testing::TestParamInfo<CasoAntecipado>& caso) { return std::string(caso.param.nome); });

// The ends of the ranges: the window stays usable and shows no value it cannot form.
INSTANTIATE_TEST_SUITE_P(
    Limites, CalculaPagamentoAntecipado,
    testing::Values(
        // The third due date would fall in the year 10000: the list stops, the totals have no value.
        CasoAntecipado{"vencimento_depois_de_9999",
                       {kMil, "3", "01/11/9999", "30/11/9999", "0,0000 "},
                       resultado("3.000,00 ", {"30/11/9999 R$  1.000,00 ", "30/12/9999 R$  1.000,00 "})},
        // 99.999.999 % a month over years: the factor overflows a double, the value is 0,00 to the cent.
        CasoAntecipado{"fator_alem_do_double",
                       {kMil, "2", "01/01/2014", "01/01/2024", "99.999.999,0000 "},
                       resultado("2.000,00 ", {"01/01/2024 R$      0,00 ", "01/02/2024 R$      0,00 "},
                                 "0,00 ", "2.000,00 ")},
        CasoAntecipado{"prestacao_alem_do_dinheiro",
                       {"1.000.000.000.000.000,00 ", "1", kHoje, kVenc, kUm},
                       resultado({})},
        CasoAntecipado{"total_original_alem_do_dinheiro",
                       {"99.999.999.999.999,00 ", "99", kHoje, kVenc, kUm},
                       resultado({})}),
    [](const testing::TestParamInfo<CasoAntecipado>& caso) { return std::string(caso.param.nome); });

QStringList linhas(const QString& texto)
{
    return texto.split(QStringLiteral("\r\n"));
}

TEST(TextoRelatorioPagamentoAntecipado, PrintsTheWorkedExampleLineByLine)
{
    const EntradaPagamentoAntecipado entrada{kMil, "3", kHoje, kVenc, kUm};
    const QString texto = textoRelatorioPagamentoAntecipado(
        entrada, calculaPagamentoAntecipado(entrada, ConfiguracaoRegional::brasil()));
    EXPECT_EQ(texto.toStdString(), teste::kRelatorioPagamentoAntecipado.toStdString());
    const QStringList l = linhas(texto);
    for (int i : {7, 13})
        EXPECT_EQ(l[i].size(), 62) << l[i].toStdString();
    for (int i : {9, 10, 11})
        EXPECT_EQ(l[i].size(), 24) << l[i].toStdString();
}

TEST(TextoRelatorioPagamentoAntecipado, PrintsAnEmptyWindowAsLabelsOnly)
{
    const QStringList l = linhas(textoRelatorioPagamentoAntecipado({}, {}));
    ASSERT_EQ(l.size(), 15);  // 14 lines, each ended by CR LF, the last one too
    EXPECT_EQ(l[1], QStringLiteral("Número de Prestações a serem Antecipadas:  parcelas"));
    EXPECT_EQ(l[5], QStringLiteral("Taxa de Juros ..: % ao mês"));
    EXPECT_EQ(l[9], QString());  // the empty list, then the empty line after it
    EXPECT_EQ(l[10], QStringLiteral("-------------------------[ TOTAIS ]---------------------------"));
    EXPECT_EQ(l[13], QStringLiteral("Desconto Obtido ............: R$ "));
    EXPECT_TRUE(l[14].isEmpty());
}

}  // namespace
}  // namespace zev
