// The effective-rate computation and its report text, under pinned Brazilian settings. Inputs are the
// texts the window holds after leaving each box.
#include "calculators/core/TaxaEfetiva.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include <gtest/gtest.h>

#include <ostream>

namespace zev {

void PrintTo(const ResultadoTaxaEfetiva& r, std::ostream* os)
{
    *os << "{financiado '" << r.vFinanciado.toStdString() << "', mensal '" << r.taxaMensal.toStdString()
        << "', anual '" << r.taxaAnual.toStdString() << "'}";
}

namespace {

struct CasoTaxa {
    const char* nome;
    EntradaTaxaEfetiva entrada;
    ResultadoTaxaEfetiva esperado;
};

void PrintTo(const CasoTaxa& c, std::ostream* os)
{
    *os << c.nome;
}

class CalculaTaxaEfetiva : public testing::TestWithParam<CasoTaxa> {};

TEST_P(CalculaTaxaEfetiva, FillsThePanels)
{
    const CasoTaxa& c = GetParam();
    EXPECT_EQ(calculaTaxaEfetiva(c.entrada, ConfiguracaoRegional::brasil()), c.esperado);
}

const QString kDezMil = "10.000,00";
const QString kX = "---X---";

INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaTaxaEfetiva,
    testing::Values(
        // The annual rate is compounded from 2,1947 as shown (the unrounded rate would give 29,7596).
        CasoTaxa{"exemplo_com_iof_e_tac",
                 {kDezMil, "150,00", "300,00", "12", "1.000,00"},
                 {"10.450,00", "2,1947", "29,7599"}},
        CasoTaxa{
            "exemplo_sem_iof_nem_tac", {kDezMil, "", "", "3", "3.467,55"}, {kDezMil, "2,0000", "26,8242"}},
        CasoTaxa{"iof_zero_nao_muda_nada",
                 {kDezMil, "0,00", "", "3", "3.467,55"},
                 {"10.000,00", "2,0000", "26,8242"}},
        CasoTaxa{
            "iof_texto_fica_fora", {kDezMil, "abc", "", "3", "3.467,55"}, {kDezMil, "2,0000", "26,8242"}},
        CasoTaxa{"so_tac", {kDezMil, "", "450,00", "12", "1.000,00"}, {"10.450,00", "2,1947", "29,7599"}},
        CasoTaxa{"milhoes_com_separadores",
                 {"1.500.000,00", "12.345,67", "2.000.000,00", "1", "3.512.345,67"},
                 {"3.512.345,67", "0,0000", "0,0000"}},
        CasoTaxa{"taxa_zero", {"12.000,00", "", "", "12", "1.000,00"}, {"12.000,00", "0,0000", "0,0000"}},
        CasoTaxa{"pago_a_menor_taxa_negativa",
                 {kDezMil, "", "", "10", "900,00"},
                 {kDezMil, "-1,8712", "-20,2817"}},
        CasoTaxa{"prazo_zero_sem_taxa", {kDezMil, "", "", "0", "1.000,00"}, {kDezMil, kX, kX}},
        CasoTaxa{"prestacao_zero_sem_taxa", {kDezMil, "", "", "12", "0,00"}, {kDezMil, kX, kX}},
        CasoTaxa{"financiado_zero_sem_taxa", {"0,00", "", "", "12", "100,00"}, {"0,00", kX, kX}},
        CasoTaxa{"so_o_valor", {kDezMil, "", "", "", ""}, {kDezMil, "", ""}},
        CasoTaxa{
            "prazo_texto_so_o_total", {kDezMil, "150,00", "", "doze", "1.000,00"}, {"10.150,00", "", ""}},
        CasoTaxa{"sem_valor_nada", {"", "150,00", "300,00", "12", "1.000,00"}, {}},
        CasoTaxa{"valor_texto_nada", {"abc", "", "", "12", "1.000,00"}, {}},
        // The boxes drop a typed minus sign: a negative amount reads as a text that is not numeric, so no
        // negative total is shown and no tax or fee lowers it.
        CasoTaxa{"valor_negativo_nada", {"-10.000,00", "", "", "12", "-1.000,00"}, {}},
        CasoTaxa{"iof_e_tac_negativos_ficam_fora",
                 {kDezMil, "-150,00", "-300,00", "3", "3.467,55"},
                 {kDezMil, "2,0000", "26,8242"}},
        CasoTaxa{"prestacao_negativa_so_o_total", {kDezMil, "", "", "12", "-1.000,00"}, {kDezMil, "", ""}},
        CasoTaxa{"prazo_negativo_so_o_total", {kDezMil, "", "", "-12", "1.000,00"}, {kDezMil, "", ""}}),
    [](const testing::TestParamInfo<CasoTaxa>& caso) { return std::string(caso.param.nome); });

// An amount typed in exponent form (1E15) shows beyond the money range once left.
const QString kAlemDoDinheiro = "1.000.000.000.000.000,00";

INSTANTIATE_TEST_SUITE_P(
    Limites, CalculaTaxaEfetiva,
    testing::Values(
        CasoTaxa{"soma_alem_do_dinheiro_sem_valor", {kAlemDoDinheiro, "1,00", "", "12", "1,00"}, {}},
        CasoTaxa{"tac_alem_do_dinheiro_sem_valor", {kDezMil, "", kAlemDoDinheiro, "12", "1,00"}, {}},
        // Nothing to add: the amount's own text is the total, and a rate exists.
        CasoTaxa{"valor_alem_do_dinheiro_sozinho",
                 {kAlemDoDinheiro, "", "", "1", "1.100.000.000.000.000,00"},
                 {kAlemDoDinheiro, "10,0000", "213,8428"}}),
    [](const testing::TestParamInfo<CasoTaxa>& caso) { return std::string(caso.param.nome); });

// A monthly rate of 10^302 %: the annual rate compounded from it has no value in a double.
TEST(CalculaTaxaEfetivaLimite, LeavesAnAnnualRateBeyondTheDoubleRangeEmpty)
{
    const ResultadoTaxaEfetiva r =
        calculaTaxaEfetiva({"0,01", "", "", "1", "1E300"}, ConfiguracaoRegional::brasil());
    EXPECT_EQ(r.vFinanciado, QStringLiteral("0,01"));
    EXPECT_TRUE(r.taxaMensal.startsWith(QStringLiteral("9.999.999.999.999.")));
    EXPECT_TRUE(r.taxaMensal.endsWith(QStringLiteral(",0000")));
    EXPECT_EQ(r.taxaAnual, QString());
}

QStringList linhas(const QString& texto)
{
    return texto.split(QStringLiteral("\r\n"));
}

TEST(TextoRelatorioTaxaEfetiva, PrintsTheWorkedExampleLineByLine)
{
    const EntradaTaxaEfetiva entrada{kDezMil, "150,00", "300,00", "12", "1.000,00"};
    const QString texto =
        textoRelatorioTaxaEfetiva(entrada, calculaTaxaEfetiva(entrada, ConfiguracaoRegional::brasil()));
    EXPECT_EQ(texto.toStdString(), teste::kRelatorioTaxaEfetiva.toStdString());
    const QStringList l = linhas(texto);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(l[i].size(), 63) << l[i].toStdString();
}

TEST(TextoRelatorioTaxaEfetiva, PrintsBlankFieldsAsBlankColumnsAndAFailedRateWithItsMark)
{
    QStringList l = linhas(textoRelatorioTaxaEfetiva({}, {}));
    ASSERT_EQ(l.size(), 13);  // 12 lines, each ended by CR LF, the last one too
    EXPECT_EQ(l[1], QStringLiteral("Valor do Financiamento/Empréstimo ..........: R$ ") + QString(14, ' '));
    EXPECT_EQ(l[5], QStringLiteral("Valor Total do Financiamento/Empréstimo ....: R$ ") + QString(14, ' '));
    EXPECT_EQ(l[10], QStringLiteral("Taxa Efetiva de Juros ao Mês: %"));
    EXPECT_EQ(l[11], QStringLiteral("Taxa Efetiva de Juros ao Ano: %"));

    l = linhas(textoRelatorioTaxaEfetiva({kDezMil, "abc", "", "0", "1.000,00"}, {kDezMil, kX, kX}));
    EXPECT_EQ(l[2], QStringLiteral("Valor do IOF - Imposto Operações Financeiras: R$            abc"));
    EXPECT_EQ(l[10], QStringLiteral("Taxa Efetiva de Juros ao Mês: ---X---%"));
    EXPECT_EQ(l[11], QStringLiteral("Taxa Efetiva de Juros ao Ano: ---X---%"));
}

// A longer amount is written whole and its line grows: cut to 14 columns it would print a wrong figure.
TEST(TextoRelatorioTaxaEfetiva, WritesALongAmountWhole)
{
    const QStringList l =
        linhas(textoRelatorioTaxaEfetiva({kAlemDoDinheiro, "", "", "", ""}, {kAlemDoDinheiro, "", ""}));
    EXPECT_EQ(l[1], QStringLiteral("Valor do Financiamento/Empréstimo ..........: R$ ") + kAlemDoDinheiro);
    EXPECT_EQ(l[5], QStringLiteral("Valor Total do Financiamento/Empréstimo ....: R$ ") + kAlemDoDinheiro);
}

}  // namespace
}  // namespace zev
