// The vehicle-financing computation under pinned Brazilian settings: the running total, the checks of
// "Calcular" in their order, the figures for each entry kind and the result text to the character.
// Inputs are the texts the window holds once each box is left.
#include "calculators/core/FinanciamentoVeiculo.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include "platform/core/Numeros.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <ostream>

namespace zev {

// Google Test looks up PrintTo by argument-dependent lookup, so this overload sits in zev beside
// ErroVeiculo, not in the anonymous namespace. It prints the enumerator as its integer so failure
// messages show which refusal came back.
void PrintTo(const ErroVeiculo& erro, std::ostream* os)
{
    *os << "ErroVeiculo(" << static_cast<int>(erro) << ")";
}

namespace {

// One regional setting shared by every case, so the expected texts use dot grouping and comma
// decimals ("10.000,00"). A different setting would change every expected string below.
const ConfiguracaoRegional kBrasil = ConfiguracaoRegional::brasil();

// Writes a money figure the way the report does, with two decimals and grouping; 10000 becomes
// "10.000,00". Comparing these texts rather than raw values keeps each expectation in the same
// shape as what the window shows.
QString reais(ValorMonetario v)
{
    return formatMask(v, QStringLiteral("##,#0.00"), kBrasil);
}

// A table figure: empty when it has no value.
QString reais(std::optional<ValorMonetario> v)
{
    // A table figure with no value maps to an empty string, matching the empty column the report
    // prints in that month.
    return v ? reais(*v) : QString();
}

// Braces fill EntradaVeiculo positionally, so the parameters must stay in the struct's member
// order: system, vehicle value, entry kind, entry amount, IOF, TAC, monthly rate, term. Reordering
// either side would silently swap boxes.
EntradaVeiculo entrada(SistemaFinanciamento sistema, QString valor, PagamentoEntrada pagamento,
                       QString valorEntrada, QString iof, QString tac, QString taxa, QString prazo)
{
    return {sistema, valor, pagamento, valorEntrada, iof, tac, taxa, prazo};
}

// The worked example: "CDC", no entry, 10.000,00 at 2 % a month for 3 months.
EntradaVeiculo exemplo()
{
    // Its figures are traced in the cases below: 3 × 3.467,55 = 10.402,65 paid, so 402,65
    // interest, and the first month's interest is 2 % of 10.000,00 = 200,00.
    return entrada(SistemaFinanciamento::CDC, "10.000,00", PagamentoEntrada::SemEntrada, "", "", "", "2,0000",
                   "3");
}

// Splitting text that ends in CR LF leaves one empty element after the last separator. Dropping it
// keeps indexes equal to line numbers from zero.
QStringList linhas(const QString& texto)
{
    QStringList l = texto.split(QStringLiteral("\r\n"));
    // Checks that the removed piece really was empty, so every caller also checks the final line
    // terminator.
    EXPECT_EQ(l.takeLast(), QString()) << "the last line ends with CR LF too";
    return l;
}

// ---------------------------------------------------------------------------------------------------
// The running total of the panel "Total do Financiamento".

struct CasoTotal {
    // The expected text of the total panel, as UTF-8.
    const char* nome;
    EntradaVeiculo entrada;
    const char* painel;
};

void PrintTo(const CasoTotal& c, std::ostream* os)
{
    *os << c.nome;
}

class TotalFinanciado : public testing::TestWithParam<CasoTotal> {};

TEST_P(TotalFinanciado, FollowsTheAmountBoxes)
{
    // Compares the panel text itself, so formatting is checked as well as the sum.
    EXPECT_EQ(calculaTotalFinanciado(GetParam().entrada, kBrasil), QString::fromUtf8(GetParam().painel));
}

// Short aliases keep the case tables on few lines.
constexpr auto CDC = SistemaFinanciamento::CDC;
constexpr auto Leasing = SistemaFinanciamento::Leasing;
constexpr auto Sem = PagamentoEntrada::SemEntrada;
constexpr auto Antecipada = PagamentoEntrada::Antecipada;
constexpr auto Diluida = PagamentoEntrada::Diluida;

// Worked sums: 30.000,00 − 6.000,00 + 500,00 + 300,00 = 24.800,00, while "Sem Entrada" drops the
// entry. A lone value stays as typed ("10000"), but any added amount formats the sum: 1000 + 0,5
// gives "1.000,50". Non-numeric entry or IOF adds nothing (30.000,00 + 300,00 = 30.300,00). A
// value that is empty, not a number or out of range, or a sum out of range, leaves the panel
// empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotalFinanciado,
    testing::Values(
        CasoTotal{"valor_sozinho_fica_como_digitado", entrada(CDC, "10000", Sem, "", "", "", "", ""),
                  "10000"},
        CasoTotal{"sem_entrada_ignora_a_entrada", entrada(CDC, "30.000,00", Sem, "6.000,00", "", "", "", ""),
                  "30.000,00"},
        CasoTotal{"antecipada_subtrai", entrada(CDC, "30.000,00", Antecipada, "6.000,00", "", "", "", ""),
                  "24.000,00"},
        CasoTotal{"diluida_subtrai", entrada(Leasing, "30.000,00", Diluida, "6.000,00", "", "", "", ""),
                  "24.000,00"},
        CasoTotal{"iof_e_tac_somam",
                  entrada(CDC, "30.000,00", Antecipada, "6.000,00", "500,00", "300,00", "", ""), "24.800,00"},
        CasoTotal{"tac_sozinha_formata", entrada(CDC, "1000", Sem, "", "", "0,5", "", ""), "1.000,50"},
        CasoTotal{"texto_nao_numerico_fica_de_fora",
                  entrada(CDC, "30.000,00", Antecipada, "abc", "x", "300,00", "", ""), "30.300,00"},
        CasoTotal{"entrada_igual_ao_valor_da_zero",
                  entrada(CDC, "5.000,00", Antecipada, "5.000,00", "", "", "", ""), "0,00"},
        CasoTotal{"entrada_acima_do_valor_da_negativo",
                  entrada(CDC, "1.000,00", Antecipada, "2.000,00", "", "", "", ""), "-1.000,00"},
        CasoTotal{"valor_vazio_com_iof_fica_vazio", entrada(CDC, "", Sem, "", "500,00", "300,00", "", ""),
                  ""},
        CasoTotal{"valor_texto_com_entrada_fica_vazio",
                  entrada(CDC, "abc", Antecipada, "6.000,00", "", "", "", ""), ""},
        CasoTotal{"valor_em_expoente_fora_da_faixa", entrada(CDC, "1E300", Sem, "", "", "", "", ""), ""},
        CasoTotal{"iof_em_expoente_fora_da_faixa", entrada(CDC, "1.000,00", Sem, "", "1E16", "", "", ""), ""},
        CasoTotal{"soma_fora_da_faixa", entrada(CDC, "9E14", Sem, "", "9E14", "", "", ""), ""}),
    [](const testing::TestParamInfo<CasoTotal>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------------------------------------------
// The checks of "Calcular": the first failure wins; bounds inclusive.

struct CasoVerificacao {
    // No value means every check passes and a result is expected.
    const char* nome;
    EntradaVeiculo entrada;
    // Holds the first refused box, not the set of all bad ones.
    std::optional<ErroVeiculo> erro;
};

void PrintTo(const CasoVerificacao& c, std::ostream* os)
{
    *os << c.nome;
}

class VerificacaoVeiculo : public testing::TestWithParam<CasoVerificacao> {};

TEST_P(VerificacaoVeiculo, RefusesTheFirstBadInput)
{
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(GetParam().entrada, kBrasil);
    // Besides the refusal itself, the next line requires the result text to be empty exactly when
    // a refusal came back, in both directions.
    EXPECT_EQ(r.erro, GetParam().erro);
    EXPECT_EQ(r.texto.isEmpty(), r.erro.has_value());
}

// A valid "LEASING" loan with an entry paid up front, IOF and TAC; each case changes one box.
EntradaVeiculo valido(std::function<void(EntradaVeiculo&)> muda)
{
    // This input passes every check. Each case takes it and lets its lambda change one or two
    // boxes, so a failure points to that change alone.
    EntradaVeiculo e =
        entrada(Leasing, "30.000,00", Antecipada, "6.000,00", "500,00", "300,00", "1,9900", "24");
    // The change is applied to the valid input before the case is built, so cases cannot alter one
    // another.
    muda(e);
    return e;
}

using E = ErroVeiculo;
// Builds a case that expects every check to pass after the change.
CasoVerificacao passa(const char* nome, std::function<void(EntradaVeiculo&)> muda)
{
    return {nome, valido(muda), std::nullopt};
}
// Builds a case that expects the given refusal after the change.
CasoVerificacao falha(const char* nome, std::function<void(EntradaVeiculo&)> muda, ErroVeiculo erro)
{
    return {nome, valido(muda), erro};
}

// Bounds are inclusive: value up to 99.999.999,00, entry, IOF and TAC up to 9.999.999,00, rate
// above zero up to 99,0000, term a whole 1 to 99. An entry above the value still passes. A blank
// IOF " " counts as typed and is refused, while an empty one is skipped.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoVeiculo,
    testing::Values(
        passa("valido", [](EntradaVeiculo&) {}),
        falha(
            "janela_nova", [](EntradaVeiculo& e) { e = {}; }, E::ValorFinanciamento),
        passa("valor_no_limite", [](EntradaVeiculo& e) { e.valorOriginal = "99.999.999,00"; }),
        falha(
            "valor_acima_do_limite", [](EntradaVeiculo& e) { e.valorOriginal = "99.999.999,01"; },
            E::ValorFinanciamento),
        falha(
            "valor_zero", [](EntradaVeiculo& e) { e.valorOriginal = "0,00"; }, E::ValorFinanciamento),
        falha(
            "valor_texto", [](EntradaVeiculo& e) { e.valorOriginal = "abc"; }, E::ValorFinanciamento),
        falha(
            "valor_fora_da_faixa", [](EntradaVeiculo& e) { e.valorOriginal = "1E300"; },
            E::ValorFinanciamento),
        falha(
            "valor_antes_de_tudo",
            [](EntradaVeiculo& e) {
                // Both the value and the term are cleared; the value's refusal wins because it is
                // checked first.
                e.valorOriginal = "";
                e.prazo = "";
            },
            E::ValorFinanciamento),
        passa("entrada_no_limite", [](EntradaVeiculo& e) { e.valorEntrada = "9.999.999,00"; }),
        falha(
            "entrada_acima_do_limite", [](EntradaVeiculo& e) { e.valorEntrada = "10.000.000,00"; },
            E::ValorEntrada),
        falha(
            "entrada_zero", [](EntradaVeiculo& e) { e.valorEntrada = "0,00"; }, E::ValorEntrada),
        falha(
            "entrada_vazia", [](EntradaVeiculo& e) { e.valorEntrada = ""; }, E::ValorEntrada),
        passa("sem_entrada_nao_verifica_a_entrada",
              [](EntradaVeiculo& e) {
                  // With "Sem Entrada" the entry box is not checked, so "abc" there passes.
                  e.pagamento = Sem;
                  e.valorEntrada = "abc";
              }),
        passa("entrada_acima_do_valor_passa", [](EntradaVeiculo& e) { e.valorEntrada = "9.000.000,00"; }),
        falha(
            "diluida_no_cdc",
            [](EntradaVeiculo& e) {
                // A spread entry is refused under "CDC" and allowed under "LEASING".
                e.sistema = CDC;
                e.pagamento = Diluida;
            },
            E::EntradaDiluida),
        falha(
            "entrada_invalida_antes_da_diluida",
            [](EntradaVeiculo& e) {
                // The entry amount is checked before its kind, so a zero amount is reported ahead
                // of the spread-entry refusal.
                e.sistema = CDC;
                e.pagamento = Diluida;
                e.valorEntrada = "0,00";
            },
            E::ValorEntrada),
        passa("diluida_no_leasing", [](EntradaVeiculo& e) { e.pagamento = Diluida; }),
        passa("iof_e_tac_vazios",
              [](EntradaVeiculo& e) {
                  // IOF and TAC are optional: empty boxes pass.
                  e.iof = "";
                  e.tac = "";
              }),
        passa("iof_no_limite", [](EntradaVeiculo& e) { e.iof = "9.999.999,00"; }),
        falha(
            "iof_acima_do_limite", [](EntradaVeiculo& e) { e.iof = "10.000.000,00"; }, E::ValorIOF),
        falha(
            "iof_zero", [](EntradaVeiculo& e) { e.iof = "0,00"; }, E::ValorIOF),
        falha(
            "iof_em_branco_nao_e_vazio", [](EntradaVeiculo& e) { e.iof = " "; }, E::ValorIOF),
        passa("tac_no_limite", [](EntradaVeiculo& e) { e.tac = "9.999.999,00"; }),
        falha(
            "tac_acima_do_limite", [](EntradaVeiculo& e) { e.tac = "10.000.000,00"; }, E::ValorTAC),
        falha(
            "tac_zero", [](EntradaVeiculo& e) { e.tac = "0,00"; }, E::ValorTAC),
        falha(
            "tac_texto", [](EntradaVeiculo& e) { e.tac = "abc"; }, E::ValorTAC),
        passa("taxa_fracionaria", [](EntradaVeiculo& e) { e.taxaMensal = "0,5000"; }),
        passa("taxa_no_limite", [](EntradaVeiculo& e) { e.taxaMensal = "99,0000"; }),
        falha(
            "taxa_acima_do_limite", [](EntradaVeiculo& e) { e.taxaMensal = "99,0001"; }, E::TaxaJuros),
        falha(
            "taxa_zero", [](EntradaVeiculo& e) { e.taxaMensal = "0,0000"; }, E::TaxaJuros),
        falha(
            "taxa_vazia", [](EntradaVeiculo& e) { e.taxaMensal = ""; }, E::TaxaJuros),
        passa("prazo_no_limite", [](EntradaVeiculo& e) { e.prazo = "99"; }),
        passa("prazo_de_um_mes", [](EntradaVeiculo& e) { e.prazo = "1"; }),
        falha(
            "prazo_acima_do_limite", [](EntradaVeiculo& e) { e.prazo = "100"; }, E::Prazo),
        falha(
            "prazo_zero", [](EntradaVeiculo& e) { e.prazo = "0"; }, E::Prazo),
        falha(
            "prazo_fracao_de_mes", [](EntradaVeiculo& e) { e.prazo = "0,5"; }, E::Prazo),
        falha(
            "prazo_texto", [](EntradaVeiculo& e) { e.prazo = "doze"; }, E::Prazo)),
    [](const testing::TestParamInfo<CasoVerificacao>& caso) { return std::string(caso.param.nome); });

// The total is recomputed and, once the value passed, "Sem Entrada" blanks the entry box, even when a
// later check fails.
TEST(VerificacaoVeiculoEfeitos, TotalAndEntryBoxChangeBeforeTheFailingCheck)
{
    // No rate, so the rate check fails. The total is still 30.000,00 + 500,00 = 30.500,00, and the
    // entry of 6.000,00 is left out.
    EntradaVeiculo e = entrada(CDC, "30.000,00", Sem, "6.000,00", "500,00", "", "", "12");
    ResultadoVeiculo r = calculaFinanciamentoVeiculo(e, kBrasil);
    EXPECT_EQ(r.erro, ErroVeiculo::TaxaJuros);
    EXPECT_EQ(r.financiado, "30.500,00");
    // "Sem Entrada" blanked the entry box once the value passed.
    EXPECT_EQ(r.valorEntrada, "");

    // Now the value itself fails, the first check, so nothing later runs.
    e.valorOriginal = "0,00";
    r = calculaFinanciamentoVeiculo(e, kBrasil);
    EXPECT_EQ(r.erro, ErroVeiculo::ValorFinanciamento);
    // The entry box keeps its text because blanking happens only after the value passes.
    EXPECT_EQ(r.valorEntrada, "6.000,00");
}

// ---------------------------------------------------------------------------------------------------
// The figures for each entry kind, with and without IOF and TAC, the shortest and longest terms.

struct CasoCalculo {
    // All figures are the expected texts as reais() writes them.
    const char* nome;
    EntradaVeiculo entrada;
    const char* financiado;
    const char* prestacao;
    const char* entradaDiluida;
    const char* totalJuros;
    const char* custoTotal;
    // Interest and balance of month 1, and the balance left after the last month.
    const char* primeiroJuros;
    const char* primeiroSaldo;
    const char* ultimoSaldo;
};

void PrintTo(const CasoCalculo& c, std::ostream* os)
{
    *os << c.nome;
}

class CalculoVeiculoFiguras : public testing::TestWithParam<CasoCalculo> {};

TEST_P(CalculoVeiculoFiguras, PriceInstalmentTotalsAndTable)
{
    const CasoCalculo& c = GetParam();
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(c.entrada, kBrasil);
    ASSERT_FALSE(r.erro.has_value());
    EXPECT_EQ(r.financiado, c.financiado);
    // The panel text and the computed total must agree.
    EXPECT_EQ(reais(r.calculo.financiado), c.financiado);
    EXPECT_EQ(reais(r.calculo.prestacao), c.prestacao);
    EXPECT_EQ(reais(r.calculo.entradaDiluida), c.entradaDiluida);
    EXPECT_EQ(reais(r.calculo.totalJuros), c.totalJuros);
    EXPECT_EQ(reais(r.calculo.custoTotal), c.custoTotal);
    // One table row per month of the term; the term text is read back as a number to get the
    // count.
    ASSERT_EQ(r.calculo.parcelas.size(), size_t(readNumber(c.entrada.prazo, kBrasil).value()));
    EXPECT_EQ(reais(r.calculo.parcelas.front().juros), c.primeiroJuros);
    EXPECT_EQ(reais(r.calculo.parcelas.front().saldo), c.primeiroSaldo);
    EXPECT_EQ(reais(r.calculo.parcelas.back().saldo), c.ultimoSaldo);
    // The balance runs on A alone: each month's balance is the one before + interest - A.
    ValorMonetario saldo = r.calculo.financiado;
    for (const ParcelaVeiculo& p : r.calculo.parcelas) {
        ASSERT_TRUE(p.juros && p.saldo);
        // Exact equality: each row's balance must follow from the previous one with the rounded
        // interest and A. Any separate rounding of the balance would break it.
        saldo = saldo + *p.juros - r.calculo.prestacao;
        EXPECT_EQ(p.saldo, saldo);
    }
}

// Cost is total + interest, plus B × n when the entry is spread. For the case below with 6.000,00
// spread over 12 months: 24.000,00 + 3.233,16 + 12 × 500,00 = 33.233,16. For 100,01 over 2 months,
// B is 50,01, so the cost is 9.899,99 + 148,75 + 100,02 = 10.148,76. Last balances of −0,01 or
// 0,01 show the rounding of A is left in the balance.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculoVeiculoFiguras,
    testing::Values(
        CasoCalculo{"exemplo_cdc_sem_entrada", exemplo(), "10.000,00", "3.467,55", "0,00", "402,65",
                    "10.402,65", "200,00", "6.732,45", "-0,01"},
        CasoCalculo{"cdc_50000_36_meses", entrada(CDC, "50.000,00", Sem, "", "", "", "1,5000", "36"),
                    "50.000,00", "1.807,62", "0,00", "15.074,32", "65.074,32", "750,00", "48.942,38",
                    "-0,01"},
        CasoCalculo{"leasing_diluida",
                    entrada(Leasing, "30.000,00", Diluida, "6.000,00", "", "", "2,0000", "12"), "24.000,00",
                    "2.269,43", "500,00", "3.233,16", "33.233,16", "480,00", "22.210,57", "0,00"},
        CasoCalculo{"diluida_com_meia_taxa",
                    entrada(Leasing, "30.000,00", Diluida, "6.000,00", "", "", "0,5000", "6"), "24.000,00",
                    "4.070,29", "1.000,00", "421,74", "30.421,74", "120,00", "20.049,71", "0,01"},
        // B = Arredonda(100,01 / 2 = 50,005): the half cent goes up.
        CasoCalculo{"diluida_meio_centavo_sobe",
                    entrada(Leasing, "10.000,00", Diluida, "100,01", "", "", "1,0000", "2"), "9.899,99",
                    "5.024,37", "50,01", "148,75", "10.148,76", "99,00", "4.974,62", "0,00"},
        CasoCalculo{"antecipada_com_iof_e_tac",
                    entrada(CDC, "30.000,00", Antecipada, "6.000,00", "500,00", "300,00", "1,9900", "24"),
                    "24.800,00", "1.309,72", "0,00", "6.633,28", "31.433,28", "493,52", "23.983,80", "-0,03"},
        CasoCalculo{"um_mes", entrada(CDC, "1.000,00", Sem, "", "", "", "1,0000", "1"), "1.000,00",
                    "1.010,00", "0,00", "10,00", "1.010,00", "10,00", "0,00", "0,00"},
        CasoCalculo{
            "maior_emprestimo_maior_taxa_99_meses",
            entrada(Leasing, "99.999.999,00", Sem, "", "9.999.999,00", "9.999.999,00", "99,0000", "99"),
            "119.999.997,00", "118.799.997,03", "0,00", "11.641.199.708,97", "11.761.199.705,97",
            "118.799.997,03", "119.999.997,00", "119.999.997,00"},
        CasoCalculo{"financiado_zero",
                    entrada(CDC, "5.000,00", Antecipada, "5.000,00", "", "", "2,0000", "3"), "0,00", "0,00",
                    "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
        CasoCalculo{"financiado_negativo",
                    entrada(CDC, "1.000,00", Antecipada, "2.000,00", "", "", "2,0000", "3"), "-1.000,00",
                    "346,75", "0,00", "2.040,25", "1.040,25", "-20,00", "-1.366,75", "-2.122,41"}),
    [](const testing::TestParamInfo<CasoCalculo>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------------------------------------------
// An entry above the value makes the total financed negative: every month's interest adds to the debt
// and the balance grows like (1 + i)^n. Past the money range the table's interest and balance have no
// value, from that month to the last, and their columns stay empty; the figures before it, the
// instalment and the totals are still shown.

// "inf" or "nan" written as a number.
QRegularExpression semValor()
{
    // The word boundaries keep a longer word that merely starts with these letters from matching.
    // The case-insensitive option also catches "INF" and "NaN".
    return QRegularExpression(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption);
}

struct CasoForaDaFaixa {
    const char* nome;
    EntradaVeiculo entrada;
    const char* financiado;
    const char* prestacao;
    // The instalment column is written negative, as the payment of A plus the spread part B.
    const char* colunaPrestacao;  // -(A + B)
    // Counted from 1, matching the month numbers printed in the table.
    int primeiroMesSemValor;      // 1..n
};

void PrintTo(const CasoForaDaFaixa& c, std::ostream* os)
{
    *os << c.nome;
}

class VeiculoForaDaFaixa : public testing::TestWithParam<CasoForaDaFaixa> {};

TEST_P(VeiculoForaDaFaixa, TableFiguresPastTheRangeAreEmptyFromThatMonthOn)
{
    const CasoForaDaFaixa& c = GetParam();
    // Declared apart so the call can sit inside ASSERT_NO_THROW, which takes a statement.
    ResultadoVeiculo r;
    ASSERT_NO_THROW(r = calculaFinanciamentoVeiculo(c.entrada, kBrasil));
    ASSERT_FALSE(r.erro.has_value());
    EXPECT_EQ(r.financiado, c.financiado);
    EXPECT_EQ(reais(r.calculo.prestacao).toStdString(), c.prestacao);
    const auto n = r.calculo.parcelas.size();
    ASSERT_EQ(n, size_t(readNumber(c.entrada.prazo, kBrasil).value()));

    // The balance follows S(k) = S(k-1) + J(k) - A wherever it is shown; from the first month whose
    // balance has no value, nothing after it has one.
    std::size_t primeiroSemValor = 0;
    // Starts from the total financed, the balance before month 1.
    std::optional<ValorMonetario> saldo = r.calculo.financiado;
    for (std::size_t k = 1; k <= n; ++k) {
        const ParcelaVeiculo& p = r.calculo.parcelas[k - 1];
        // Records only the first month with no balance; later empty months do not move it.
        if (!primeiroSemValor && !p.saldo)
            primeiroSemValor = k;
        // Before that month every row must have interest and follow the recurrence from the
        // previous shown balance. The month itself is not checked further.
        if (!primeiroSemValor) {
            ASSERT_TRUE(p.juros.has_value()) << "month " << k;
            EXPECT_EQ(*p.saldo, *saldo + *p.juros - r.calculo.prestacao) << "month " << k;
        } else if (k > primeiroSemValor) {
            // After it, both interest and balance must stay empty to the last month.
            EXPECT_FALSE(p.juros || p.saldo) << "month " << k;
        }
        // Carries this row's balance into the next month's check.
        saldo = p.saldo;
    }
    EXPECT_EQ(primeiroSemValor, std::size_t(c.primeiroMesSemValor));

    // The text: no "inf" or "nan", and the last row's interest and balance columns blank.
    EXPECT_FALSE(r.texto.contains(semValor()));
    const QStringList l = linhas(r.texto);
    // After the trailing empty piece is dropped, the final table row is the line before the last;
    // in the spread-entry text of 35 lines it is index 33.
    const QString ultima = l[l.size() - 2];
    // Months are printed with two digits: 6 becomes "06", 99 stays "99".
    const QString mes = QString::number(n).rightJustified(2, QLatin1Char('0'));
    // In the expected row the interest and balance columns are blank, and the instalment text is
    // right-aligned in 14 columns.
    EXPECT_EQ(ultima.toStdString(), QStringLiteral(" |  %1/%1  |                | %2 |                |")
                                        .arg(mes, QString::fromUtf8(c.colunaPrestacao).rightJustified(14))
                                        .toStdString());
}

// Worked totals: 1.000 − 2.000 = −1.000,00; 300,00 − 50.000,01 + 1,00 = −49.699,01; 0,01 −
// 9.999.999,00 = −9.999.998,99. In the last case B is 9.999.999,00 / 99 = 101.010,09, so the
// column shows −(9.899.999,00 + 101.010,09) = −10.001.009,09.
INSTANTIATE_TEST_SUITE_P(
    Casos, VeiculoForaDaFaixa,
    testing::Values(
        // The amounts as typed, before the boxes are left.
        CasoForaDaFaixa{"cdc_entrada_acima_do_valor_taxa_50",
                        entrada(CDC, "1.000", Antecipada, "2.000", "", "", "50", "99"), "-1.000,00", "500,00",
                        "-500,00", 67},
        CasoForaDaFaixa{"leasing_entrada_acima_do_valor_com_iof",
                        entrada(Leasing, "300,00", Antecipada, "50.000,01", "1,00", "", "50,0000", "60"),
                        "-49.699,01", "24.849,51", "-24.849,51", 57},
        CasoForaDaFaixa{"um_centavo_negativo_taxa_maxima",
                        entrada(CDC, "0,01", Antecipada, "0,02", "", "", "99,0000", "99"), "-0,01", "0,01",
                        "-0,01", 56},
        CasoForaDaFaixa{"maior_entrada_taxa_e_prazo_maximos",
                        entrada(Leasing, "0,01", Diluida, "9.999.999,00", "", "", "99,0000", "99"),
                        "-9.999.998,99", "9.899.999,00", "-10.001.009,09", 26}),
    [](const testing::TestParamInfo<CasoForaDaFaixa>& caso) { return std::string(caso.param.nome); });

// Every box at its typing limit, zero and negative numbers, and the shortest and longest terms: each
// input either fails its check or computes; none throws.
struct CasoLimite {
    const char* nome;
    EntradaVeiculo entrada;
    // No value means the input must compute and give a report.
    std::optional<ErroVeiculo> erro;
};

void PrintTo(const CasoLimite& c, std::ostream* os)
{
    *os << c.nome;
}

class VeiculoLimites : public testing::TestWithParam<CasoLimite> {};

TEST_P(VeiculoLimites, FailsItsCheckOrComputesWithoutThrowing)
{
    const CasoLimite& c = GetParam();
    ResultadoVeiculo r;
    // Any throw fails here instead of aborting the run, and the case name still shows.
    ASSERT_NO_THROW(r = calculaFinanciamentoVeiculo(c.entrada, kBrasil));
    EXPECT_EQ(r.erro, c.erro);
    // Only a computed result is checked for a non-empty text free of "inf" and "nan".
    if (!c.erro) {
        EXPECT_FALSE(r.texto.isEmpty());
        EXPECT_FALSE(r.texto.contains(semValor()));
    }
}

// Fixes "LEASING" and an entry paid up front, so each case varies only amounts, rate and term.
EntradaVeiculo base(QString valor, QString valorEntrada, QString iof, QString tac, QString taxa,
                    QString prazo)
{
    return entrada(Leasing, valor, Antecipada, valorEntrada, iof, tac, taxa, prazo);
}

// Fourteen nines exceed each box's limit. Exponents past the range of a double are refused by that
// box's own check. Rates must be above zero and at most 99, and terms whole from 1 to 99. Tiny
// positive rates such as 1e-300 pass and compute, even with the entry above the value.
INSTANTIATE_TEST_SUITE_P(
    Casos, VeiculoLimites,
    testing::Values(
        CasoLimite{"valor_14_noves", base("99999999999999", "1", "", "", "1", "1"),
                   ErroVeiculo::ValorFinanciamento},
        CasoLimite{"valor_expoente_fora_da_faixa", base("9e99999999999", "1", "", "", "1", "1"),
                   ErroVeiculo::ValorFinanciamento},
        CasoLimite{"valor_negativo", base("-1.000,00", "1", "", "", "1", "1"),
                   ErroVeiculo::ValorFinanciamento},
        CasoLimite{"entrada_expoente_fora_da_faixa", base("1", "-9e9999999999", "", "", "1", "1"),
                   ErroVeiculo::ValorEntrada},
        CasoLimite{"iof_14_noves", base("1", "1", "99999999999999", "", "1", "1"), ErroVeiculo::ValorIOF},
        CasoLimite{"tac_expoente_fora_da_faixa", base("1", "1", "", "1e99999999999", "1", "1"),
                   ErroVeiculo::ValorTAC},
        CasoLimite{"taxa_zero", base("1", "1", "", "", "0", "1"), ErroVeiculo::TaxaJuros},
        CasoLimite{"taxa_negativa", base("1", "1", "", "", "-5", "1"), ErroVeiculo::TaxaJuros},
        CasoLimite{"taxa_14_noves", base("1", "1", "", "", "99999999999999", "1"), ErroVeiculo::TaxaJuros},
        CasoLimite{"taxa_infinita", base("1", "1", "", "", "1e99999", "1"), ErroVeiculo::TaxaJuros},
        CasoLimite{"taxa_minima_em_expoente", base("1.000", "2.000", "", "", "1e-300", "99"), std::nullopt},
        CasoLimite{"taxa_minima_decimal", base("1.000", "1", "", "", "0,000000000001", "99"), std::nullopt},
        CasoLimite{"prazo_zero", base("1", "1", "", "", "1", "0"), ErroVeiculo::Prazo},
        CasoLimite{"prazo_negativo", base("1", "1", "", "", "1", "-1"), ErroVeiculo::Prazo},
        CasoLimite{"prazo_meio_mes", base("1", "1", "", "", "1", "0,5"), ErroVeiculo::Prazo},
        CasoLimite{"prazo_999", base("1", "1", "", "", "1", "999"), ErroVeiculo::Prazo},
        CasoLimite{"prazo_9999", base("1", "1", "", "", "1", "9999"), ErroVeiculo::Prazo},
        CasoLimite{"prazo_um", base("1", "2", "", "", "99", "1"), std::nullopt},
        CasoLimite{"tudo_no_maximo_entrada_acima",
                   base("99.999.999,00", "9.999.999,00", "9.999.999,00", "9.999.999,00", "99", "99"),
                   std::nullopt},
        CasoLimite{"entrada_maxima_sobre_um_centavo_com_iof_e_tac",
                   base("0,01", "9.999.999,00", "0,01", "0,01", "99", "99"), std::nullopt}),
    [](const testing::TestParamInfo<CasoLimite>& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------------------------------------------
// The result text.

TEST(TextoVeiculo, WorkedExampleToTheCharacter)
{
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(exemplo(), kBrasil);
    // The whole report must match the stored text character for character.
    EXPECT_EQ(r.texto, teste::kRelatorioVeiculo);
    // Rulers, table header and rows: 63 characters.
    for (const QString& linha : linhas(r.texto)) {
        // Rulers start with " -" or " +" and table rows with " |"; all of them must be 63
        // characters wide.
        if (linha.startsWith(QStringLiteral(" -")) || linha.startsWith(QStringLiteral(" +")) ||
            linha.startsWith(QStringLiteral(" |"))) {
            EXPECT_EQ(linha.size(), 63) << linha.toStdString();
        }
    }
}

// "Sem Entrada" with an amount typed in the entry box: blanked, out of the total, 14 blanks after "R$".
TEST(TextoVeiculo, NoEntryBlanksTheTypedEntry)
{
    EntradaVeiculo e = exemplo();
    // An amount is typed although the kind is "Sem Entrada".
    e.valorEntrada = "2.000,00";
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(e, kBrasil);
    EXPECT_EQ(r.valorEntrada, "");
    EXPECT_EQ(r.financiado, "10.000,00");
    // The amount field is 14 columns, the width of "      6.000,00", so a blanked entry leaves 14
    // spaces after "R$".
    EXPECT_EQ(linhas(r.texto)[5], " Valor Total da Entrada....................: R$              ");
}

// "Diluída": five result lines, the (B) line and the row numbers with two-digit months, and the
// instalment column -(A + B) while the balance runs on A alone.
TEST(TextoVeiculo, SpreadEntryLinesAndTwoDigitMonths)
{
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(
        entrada(Leasing, "30.000,00", Diluida, "6.000,00", "", "", "0,5000", "6"), kBrasil);
    const QStringList l = linhas(r.texto);
    EXPECT_EQ(l[2], " Sistema de Financiamento..................: LEASING");
    EXPECT_EQ(l[4], " Pagamento da Entrada......................: Diluída");
    EXPECT_EQ(l[5], " Valor Total da Entrada....................: R$      6.000,00");
    EXPECT_EQ(l[8], " Total do Financiamento....................: R$     24.000,00");
    // The six result lines start at index 14.
    const QStringList resultado = l.mid(14, 6);
    // The (B) line names the month count with two digits ("06").
    EXPECT_EQ(resultado, (QStringList{
                             " (A) Valor da Prestação.........: R$       4.070,29",
                             " (B) Entrada Diluída em 06 vezes: R$       1.000,00",
                             " Valor da Prestação Final (A+B).: R$       5.070,29",
                             " Total de Juros do Financiamento: R$         421,74",
                             " Custo Total do Financiamento...: R$      30.421,74",
                             " Metodologia do Cálculo.........: Tabela Price",
                         }));
    // The instalment column shows −(4.070,29 + 1.000,00) = −5.070,29, while the balance uses A
    // alone: 24.000,00 + 120,00 − 4.070,29 = 20.049,71.
    EXPECT_EQ(l[28], " |  01/06  |         120,00 |      -5.070,29 |      20.049,71 |");
    EXPECT_EQ(l[33], " |  06/06  |          20,25 |      -5.070,29 |           0,01 |");
    EXPECT_EQ(l.size(), 35);
}

// A value too long for its 14 columns is written whole and the line grows; one that fits keeps the
// line at its width.
TEST(TextoVeiculo, LongAmountsAreWrittenWhole)
{
    // Every box is at its limit: 99.999.999,00 + 2 × 9.999.999,00 = 119.999.997,00 financed at 99
    // % for 99 months.
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(
        entrada(Leasing, "99.999.999,00", Sem, "", "9.999.999,00", "9.999.999,00", "99,0000", "99"), kBrasil);
    const QStringList l = linhas(r.texto);
    // "119.999.997,00" is exactly 14 characters, so it fills the field and leaves no space after
    // "R$".
    EXPECT_EQ(l[8], " Total do Financiamento....................: R$119.999.997,00");
    EXPECT_EQ(l[14], " Valor da Prestação.............: R$ 118.799.997,03");
    // Seventeen characters exceed the field and are written whole after "R$ ", so the line grows.
    EXPECT_EQ(l[15], " Total de Juros do Financiamento: R$ 11.641.199.708,97");
    EXPECT_EQ(l[16], " Custo Total do Financiamento...: R$ 11.761.199.705,97");
    // The row above month 1 shows only the opening balance.
    EXPECT_EQ(l[25], " |         |                |                | 119.999.997,00 |");
    // "-118.799.997,03" is 15 characters against 14 columns, so this row is one character longer
    // than 63.
    EXPECT_EQ(l[26], " |  01/99  | 118.799.997,03 | -118.799.997,03 | 119.999.997,00 |");
    EXPECT_EQ(l[124], " |  99/99  | 118.799.997,03 | -118.799.997,03 | 119.999.997,00 |");
    // 99 rows at indexes 26 to 124, plus the heading and result lines before them and one line
    // after.
    EXPECT_EQ(l.size(), 126);
}

}  // namespace
}  // namespace zev
