// The annuity solver's computation and its report text, under pinned Brazilian settings. Inputs are
// the texts the boxes hold after leaving them (rate with four decimals, whole months, amounts with two).
#include "calculators/core/CalculadoraFinanceira.h"

#include "platform/core/Anuidade.h"
#include "platform/core/Numeros.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zev {

void PrintTo(const CalculoFinanceiro& c, std::ostream* os)
{
    *os << "{recusa " << (c.recusa ? static_cast<int>(*c.recusa) : -1) << ", resultado '"
        << c.resultado.toStdString() << "'}";
}

namespace {

const ConfiguracaoRegional kBrasil = ConfiguracaoRegional::brasil();

struct CasoFinanceiro {
    const char* nome;
    Incognita incognita;
    EntradaFinanceira entrada;  // taxa, meses, parcela, valor presente
    QString esperado;           // the caption of Resultado
};

void PrintTo(const CasoFinanceiro& c, std::ostream* os)
{
    *os << c.nome;
}

class Resolve : public testing::TestWithParam<CasoFinanceiro> {};

TEST_P(Resolve, ShowsTheSoughtQuantityUnderItsMask)
{
    const CasoFinanceiro& c = GetParam();
    EXPECT_EQ(calculaFinanceira(c.incognita, c.entrada, kBrasil),
              (CalculoFinanceiro{std::nullopt, c.esperado}));
}

auto nomeDoCaso = [](const auto& caso) { return std::string(caso.param.nome); };

const QString kErro = QStringLiteral("*** ERRO ***");
const QString kMaximo = QStringLiteral("99.999.999.999.999,00");  // the largest amount the box takes

INSTANTIATE_TEST_SUITE_P(
    Exemplos, Resolve,
    testing::Values(
        // Total 1.000,00 at 1 % a month in 12 instalments of 88,85; the sought box's text is never read.
        CasoFinanceiro{"parcela", Incognita::Parcela, {"1,0000", "12", "", "1.000,00"}, "88,85"},
        CasoFinanceiro{"taxa", Incognita::Taxa, {"abc", "12", "88,85", "1.000,00"}, "1,0002"},
        CasoFinanceiro{"parcelas", Incognita::Parcelas, {"1,0000", "", "88,85", "1.000,00"}, "12,0"},
        CasoFinanceiro{"valor_presente", Incognita::ValorPresente, {"1,0000", "12", "88,85", ""}, "1.000,01"},
        CasoFinanceiro{
            "parcelas_fracionarias", Incognita::Parcelas, {"1,0000", "", "100,00", "1.000,00"}, "10,6"},
        CasoFinanceiro{"taxa_com_uma_casa", Incognita::Taxa, {"", "1", "101,50", "100,00"}, "1,5"},
        // At rate 0 every closed form gives its true value.
        CasoFinanceiro{"parcela_taxa_zero", Incognita::Parcela, {"0,0000", "10", "", "1.000,00"}, "100,00"},
        CasoFinanceiro{
            "parcelas_taxa_zero", Incognita::Parcelas, {"0,0000", "", "100,00", "1.000,00"}, "10,0"},
        CasoFinanceiro{
            "valor_presente_taxa_zero", Incognita::ValorPresente, {"0,0000", "10", "100,00", ""}, "1.000,00"},
        CasoFinanceiro{"taxa_zero", Incognita::Taxa, {"", "10", "100,00", "1.000,00"}, "0,0"},
        // Instalments adding up to less than the total: a negative rate, and one given (typed, not left).
        CasoFinanceiro{"taxa_negativa", Incognita::Taxa, {"", "12", "80,00", "1.000,00"}, "-0,6225"},
        CasoFinanceiro{"parcela_taxa_negativa", Incognita::Parcela, {"-5", "12", "", "1.000,00"}, "58,78"},
        CasoFinanceiro{
            "parcelas_taxa_negativa", Incognita::Parcelas, {"-5", "", "100,00", "1.000,00"}, "7,9"}),
    nomeDoCaso);

// Relations without a result show the failure mark, never a value.
INSTANTIATE_TEST_SUITE_P(
    SemResultado, Resolve,
    testing::Values(
        // The instalment does not exceed one month's interest on the total: no number of instalments.
        CasoFinanceiro{
            "parcela_abaixo_dos_juros", Incognita::Parcelas, {"10,0000", "", "50,00", "1.000,00"}, kErro},
        CasoFinanceiro{
            "parcela_igual_aos_juros", Incognita::Parcelas, {"10,0000", "", "100,00", "1.000,00"}, kErro},
        // No rate: one centavo for the largest total would take a rate of -100 %; an instalment typed
        // negative (not left) is money received like the total.
        CasoFinanceiro{"taxa_de_menos_cem", Incognita::Taxa, {"", "1", "0,01", kMaximo}, kErro},
        CasoFinanceiro{"taxa_parcela_negativa", Incognita::Taxa, {"", "12", "-88,85", "1.000,00"}, kErro},
        CasoFinanceiro{"parcela_total_negativo", Incognita::Parcela, {"1", "3", "", "-1.000,00"}, kErro},
        CasoFinanceiro{
            "valor_presente_parcela_negativa", Incognita::ValorPresente, {"1", "3", "-100,00", ""}, kErro},
        CasoFinanceiro{
            "parcelas_parcela_negativa", Incognita::Parcelas, {"1", "", "-100,00", "1.000,00"}, kErro},
        CasoFinanceiro{
            "parcelas_total_negativo", Incognita::Parcelas, {"1", "", "100,00", "-1.000,00"}, kErro},
        // A rate of -100 % or below, and a total beyond the range of a double.
        CasoFinanceiro{"parcela_taxa_menos_cem", Incognita::Parcela, {"-100", "12", "", "1.000,00"}, kErro},
        CasoFinanceiro{"valor_presente_alem_do_double",
                       Incognita::ValorPresente,
                       {"-99,9999", "999", "100,00", ""},
                       kErro}),
    nomeDoCaso);

// Values far beyond what the masks usually show: written whole, grouped, rounded at the mask's last
// digit (the masks keep 15 significant digits).
INSTANTIATE_TEST_SUITE_P(
    AlemDaMascara, Resolve,
    testing::Values(
        CasoFinanceiro{
            "taxa_enorme", Incognita::Taxa, {"", "1", kMaximo, "0,01"}, "999.999.999.999.989.000,0"},
        CasoFinanceiro{"parcelas_enorme",
                       Incognita::Parcelas,
                       {"0,0000", "", "0,01", kMaximo},
                       "9.999.999.999.999.900,0"},
        CasoFinanceiro{
            "parcela_enorme", Incognita::Parcela, {"999,9999", "999", "", kMaximo}, "999.999.899.999.990,00"},
        CasoFinanceiro{"valor_presente_enorme",
                       Incognita::ValorPresente,
                       {"0,0000", "999", kMaximo, ""},
                       "99.899.999.999.999.000,00"},
        CasoFinanceiro{"parcela_arredondada", Incognita::Parcela, {"0,0000", "3", "", "100,00"}, "33,33"},
        CasoFinanceiro{"taxa_arredondada", Incognita::Taxa, {"", "3", "34,00", "100,00"}, "0,9967"}),
    nomeDoCaso);

struct CasoRecusa {
    const char* nome;
    Incognita incognita;
    EntradaFinanceira entrada;
    RecusaFinanceira recusa;
};

void PrintTo(const CasoRecusa& c, std::ostream* os)
{
    *os << c.nome;
}

class Recusa : public testing::TestWithParam<CasoRecusa> {};

TEST_P(Recusa, RefusesTheFirstBadGivenValueAndShowsNothing)
{
    const CasoRecusa& c = GetParam();
    EXPECT_EQ(calculaFinanceira(c.incognita, c.entrada, kBrasil), (CalculoFinanceiro{c.recusa, {}}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa,
    testing::Values(
        CasoRecusa{
            "taxa_texto", Incognita::Parcela, {"abc", "12", "", "1.000,00"}, RecusaFinanceira::TaxaInvalida},
        CasoRecusa{
            "taxa_vazia", Incognita::Parcelas, {"", "", "88,85", "1.000,00"}, RecusaFinanceira::TaxaInvalida},
        CasoRecusa{"meses_vazio",
                   Incognita::Parcela,
                   {"1,0000", "", "", "1.000,00"},
                   RecusaFinanceira::ParcelasNaoNumerico},
        CasoRecusa{"meses_zero",
                   Incognita::Parcela,
                   {"1,0000", "0", "", "1.000,00"},
                   RecusaFinanceira::ParcelasAbaixoDeUm},
        CasoRecusa{"meses_meio",
                   Incognita::ValorPresente,
                   {"1,0000", "0,5", "88,85", ""},
                   RecusaFinanceira::ParcelasAbaixoDeUm},
        CasoRecusa{"parcela_zero",
                   Incognita::Taxa,
                   {"", "12", "0,00", "1.000,00"},
                   RecusaFinanceira::ParcelaInvalida},
        CasoRecusa{"parcela_texto",
                   Incognita::Parcelas,
                   {"1,0000", "", "abc", "1.000,00"},
                   RecusaFinanceira::ParcelaInvalida},
        CasoRecusa{"valor_total_zero",
                   Incognita::Parcela,
                   {"1,0000", "12", "", "0,00"},
                   RecusaFinanceira::ValorTotalInvalido},
        CasoRecusa{"valor_total_vazio",
                   Incognita::Taxa,
                   {"", "12", "88,85", ""},
                   RecusaFinanceira::ValorTotalInvalido},
        // In the order rate, months, instalment, total: the first refusal wins.
        CasoRecusa{
            "taxa_antes_de_meses", Incognita::Parcela, {"", "0", "", ""}, RecusaFinanceira::TaxaInvalida},
        CasoRecusa{"meses_antes_de_parcela",
                   Incognita::ValorPresente,
                   {"1,0000", "x", "0,00", ""},
                   RecusaFinanceira::ParcelasNaoNumerico},
        CasoRecusa{"parcela_antes_do_total",
                   Incognita::Taxa,
                   {"", "12", "", ""},
                   RecusaFinanceira::ParcelaInvalida}),
    nomeDoCaso);

TEST(CalculaFinanceira, AcceptsSmallButNonZeroGivenValues)
{
    EXPECT_EQ(calculaFinanceira(Incognita::Parcelas, {"0,0000", "", "0,50", "1.000,00"}, kBrasil).resultado,
              QStringLiteral("2.000,0"));
    EXPECT_EQ(calculaFinanceira(Incognita::Parcela, {"0,0000", "1", "", "0,01"}, kBrasil).resultado,
              QStringLiteral("0,01"));
}

TEST(CalculaFinanceira, DoesNothingWithoutASoughtQuantity)
{
    EXPECT_EQ(calculaFinanceira(Incognita::Nenhuma, {"abc", "", "", ""}, kBrasil), CalculoFinanceiro{});
}

TEST(MarcasTag, MarkTheSoughtBoxZeroAndTheGivenOnesOne)
{
    using M = std::array<int, 4>;
    EXPECT_EQ(marcasTag(Incognita::Taxa), (M{0, 1, 1, 1}));
    EXPECT_EQ(marcasTag(Incognita::Parcelas), (M{1, 0, 1, 1}));
    EXPECT_EQ(marcasTag(Incognita::Parcela), (M{1, 1, 0, 1}));
    EXPECT_EQ(marcasTag(Incognita::ValorPresente), (M{1, 1, 1, 0}));
    EXPECT_EQ(marcasTag(Incognita::Nenhuma), (M{1, 1, 1, 1}));
}

// The rate over the grid of the shared solver's benchmark (1 to 480 months, rates from -50 % to
// +100 % in steps of 0,1 %, total 1000, the instalment the payment relation gives, typed with 17
// significant digits): every case shows its generating rate, and the same instalment turned
// negative, with no rate, shows the failure mark.
TEST(CalculaFinanceira, SolvesEveryRateOfTheGrid)
{
    const QString total = QStringLiteral("1000");
    const QString mascara = QStringLiteral("##,#0.0###");
    int casos = 0, errados = 0, semMarca = 0;
    for (int meses = 1; meses <= 480; ++meses) {
        const QString textoMeses = QString::number(meses);
        for (int passo = -500; passo <= 1000; ++passo) {
            const double taxa = passo / 1000.0;
            const std::optional<double> parcela = annuityPayment(taxa, meses, -1000);
            if (!parcela)
                continue;
            ++casos;
            const QString textoParcela = QString::number(*parcela, 'g', 17).replace(u'.', u',');
            const QString esperado = formatMask(taxa * 100, mascara, kBrasil);
            const QString obtido =
                calculaFinanceira(Incognita::Taxa, {"", textoMeses, textoParcela, total}, kBrasil).resultado;
            if (obtido != esperado && ++errados <= 5)
                ADD_FAILURE() << meses << " months at " << taxa << ": " << obtido.toStdString();
            if (passo % 100 == 0) {
                const QString negativa = QStringLiteral("-") + textoParcela;
                if (calculaFinanceira(Incognita::Taxa, {"", textoMeses, negativa, total}, kBrasil)
                        .resultado != kErroFinanceiro)
                    ++semMarca;
            }
        }
    }
    EXPECT_GT(casos, 700000);
    EXPECT_EQ(errados, 0);
    EXPECT_EQ(semMarca, 0);
}

QStringList linhas(const QString& texto)
{
    return texto.split(QStringLiteral("\r\n"));
}

TEST(TextoRelatorioFinanceiro, TakesTheResultForTheSoughtQuantityAndTheBoxesForTheOthers)
{
    const EntradaFinanceira entrada{"1,0000", "12", "abc", "1.000,00"};
    EXPECT_EQ(textoRelatorioFinanceiro(Incognita::Parcela, entrada, "88,85").toStdString(),
              "(i)   Taxa Mensal .....................: 1,0000%\r\n"
              "(n)   Número de Parcelas ..............: 12 meses\r\n"
              "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
              "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n");
    EXPECT_EQ(linhas(textoRelatorioFinanceiro(Incognita::Taxa, entrada, kErro))[0],
              QStringLiteral("(i)   Taxa Mensal .....................: *** ERRO ***%"));
    EXPECT_EQ(linhas(textoRelatorioFinanceiro(Incognita::Parcelas, entrada, "?"))[1],
              QStringLiteral("(n)   Número de Parcelas ..............: ? meses"));
    EXPECT_EQ(linhas(textoRelatorioFinanceiro(Incognita::ValorPresente, entrada, ""))[3],
              QStringLiteral("(pv)  Total do Financiamento/Empréstimo: R$ "));
}

TEST(TextoRelatorioFinanceiro, PrintsAnEmptyWindowAsLabelsAndSuffixes)
{
    EXPECT_EQ(textoRelatorioFinanceiro(Incognita::Nenhuma, {}, "?").toStdString(),
              "(i)   Taxa Mensal .....................: %\r\n"
              "(n)   Número de Parcelas ..............:  meses\r\n"
              "(pmt) Valor da Parcela ................: R$ \r\n"
              "(pv)  Total do Financiamento/Empréstimo: R$ \r\n");
}

}  // namespace
}  // namespace zev
