// The fixed-rate monetary update and its report text, under pinned Brazilian settings. Inputs are the
// texts the window holds after leaving each box.
#include "calculators/core/AtualizacaoTaxaFixa.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include <gtest/gtest.h>

#include <ostream>

namespace zev {

void PrintTo(const ResultadoAtualizacaoTaxaFixa& r, std::ostream* os)
{
    const auto campo = [os](const char* nome, const QString& texto) {
        *os << nome << " '" << texto.toStdString() << "' ";
    };
    campo("sTaxaAnual", r.sTaxaAnual);
    campo("sResultadoTaxa", r.sResultadoTaxa);
    campo("sJuros", r.sJuros);
    campo("sAtualizado", r.sAtualizado);
    campo("cTaxaMensal", r.cTaxaMensal);
    campo("cTaxaAnual", r.cTaxaAnual);
    campo("cValor", r.cValor);
    campo("cPrazo", r.cPrazo);
    campo("cResultadoTaxa", r.cResultadoTaxa);
    campo("cJuros", r.cJuros);
    campo("cAtualizado", r.cAtualizado);
}

namespace {

// One column of results: annual rate, accumulated percent, interest, updated amount.
struct Coluna {
    QString taxaAnual, resultadoTaxa, juros, atualizado;
};

// The rate rows alone (what a numeric rate shows), then the copies and both columns.
ResultadoAtualizacaoTaxaFixa resultado(const QString& taxa, const QString& sAnual, const QString& cAnual,
                                       const QString& valor = {}, const QString& prazo = {},
                                       const Coluna& s = {}, const Coluna& c = {})
{
    ResultadoAtualizacaoTaxaFixa r;
    r.cTaxaMensal = taxa;
    r.sTaxaAnual = sAnual;
    r.cTaxaAnual = cAnual;
    r.cValor = valor;
    r.cPrazo = prazo;
    r.sResultadoTaxa = s.resultadoTaxa;
    r.sJuros = s.juros;
    r.sAtualizado = s.atualizado;
    r.cResultadoTaxa = c.resultadoTaxa;
    r.cJuros = c.juros;
    r.cAtualizado = c.atualizado;
    return r;
}

struct CasoAtualizacao {
    const char* nome;
    EntradaAtualizacaoTaxaFixa entrada;
    ResultadoAtualizacaoTaxaFixa esperado;
};

void PrintTo(const CasoAtualizacao& c, std::ostream* os)
{
    *os << c.nome;
}

class CalculaAtualizacaoTaxaFixa : public testing::TestWithParam<CasoAtualizacao> {};

TEST_P(CalculaAtualizacaoTaxaFixa, FillsThePanels)
{
    const CasoAtualizacao& c = GetParam();
    EXPECT_EQ(calculaAtualizacaoTaxaFixa(c.entrada, ConfiguracaoRegional::brasil()), c.esperado);
}

const QString kUm = "1,0000";
const QString kMil = "1.000,00";

INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaAtualizacaoTaxaFixa,
    testing::Values(
        // The compound accumulated percent comes from the interest rounded to cents: 12,6830.
        CasoAtualizacao{"exemplo_um_por_cento_doze_meses",
                        {kUm, kMil, "12"},
                        resultado(kUm, "12,0000", "12,6825", kMil, "12",
                                  {"", "12,0000", "120,00", "1.120,00"},
                                  {"", "12,6830", "126,83", "1.126,83"})},
        CasoAtualizacao{"so_a_taxa", {kUm, "", ""}, resultado(kUm, "12,0000", "12,6825")},
        CasoAtualizacao{
            "taxa_e_valor_copia_o_valor", {kUm, kMil, ""}, resultado(kUm, "12,0000", "12,6825", kMil)},
        CasoAtualizacao{
            "valor_apagado_deixa_so_as_taxas", {kUm, "", "12"}, resultado(kUm, "12,0000", "12,6825")},
        CasoAtualizacao{"taxa_texto_limpa_tudo", {"abc", kMil, "12"}, ResultadoAtualizacaoTaxaFixa{}},
        CasoAtualizacao{"taxa_vazia_limpa_tudo", {"", kMil, "12"}, ResultadoAtualizacaoTaxaFixa{}},
        // The boxes drop a typed minus sign. A rate at or below -100 % has no positive base 1 + t/100 (at
        // -250 % twelve months would compound to +12.874 %), and a negative amount or term would turn the
        // interest's sign: each reads as a text that is not numeric.
        CasoAtualizacao{
            "taxa_abaixo_de_menos_cem_limpa_tudo", {"-250", kMil, "12"}, ResultadoAtualizacaoTaxaFixa{}},
        CasoAtualizacao{
            "taxa_de_menos_cem_limpa_tudo", {"-100,0000", kMil, "12"}, ResultadoAtualizacaoTaxaFixa{}},
        CasoAtualizacao{
            "valor_negativo_para_no_valor", {kUm, "-1.000,00", "12"}, resultado(kUm, "12,0000", "12,6825")},
        CasoAtualizacao{
            "prazo_negativo_para_no_prazo", {kUm, kMil, "-12"}, resultado(kUm, "12,0000", "12,6825", kMil)},
        CasoAtualizacao{
            "valor_texto_para_no_valor", {kUm, "abc", "12"}, resultado(kUm, "12,0000", "12,6825")},
        CasoAtualizacao{
            "prazo_texto_para_no_prazo", {kUm, kMil, "abc"}, resultado(kUm, "12,0000", "12,6825", kMil)},
        CasoAtualizacao{"prazo_zero_sem_juros",
                        {kUm, kMil, "0"},
                        resultado(kUm, "12,0000", "12,6825", kMil, "0", {"", "0,0000", "0,00", kMil},
                                  {"", "0,0000", "0,00", kMil})},
        CasoAtualizacao{"taxa_zero",
                        {"0,0000", kMil, "12"},
                        resultado("0,0000", "0,0000", "0,0000", kMil, "12", {"", "0,0000", "0,00", kMil},
                                  {"", "0,0000", "0,00", kMil})},
        // The simple interest 4,99995 shows 5,00 and the updated amount adds what is shown.
        CasoAtualizacao{"valor_atualizado_soma_os_juros_mostrados",
                        {"1,5000", "333,33", "1"},
                        resultado("1,5000", "18,0000", "19,5618", "333,33", "1",
                                  {"", "1,5000", "5,00", "338,33"}, {"", "1,5000", "5,00", "338,33"})},
        // 0/0 has no value: the compound accumulated percent stays empty.
        CasoAtualizacao{"valor_zero_sem_percentual_composto",
                        {kUm, "0,00", "12"},
                        resultado(kUm, "12,0000", "12,6825", "0,00", "12", {"", "12,0000", "0,00", "0,00"},
                                  {"", "", "0,00", "0,00"})}),
    [](const testing::TestParamInfo<CasoAtualizacao>& caso) { return std::string(caso.param.nome); });

// Values beyond the money range or the range of double: each result without a value stays empty, and
// so does every result read back from it; the others are shown.
INSTANTIATE_TEST_SUITE_P(
    ForaDaFaixa, CalculaAtualizacaoTaxaFixa,
    testing::Values(
        CasoAtualizacao{"valor_fora_da_faixa_monetaria",
                        {kUm, "1E16", "12"},
                        resultado(kUm, "12,0000", "12,6825", "1E16", "12", {"", "12,0000", "", ""})},
        CasoAtualizacao{"soma_simples_fora_da_faixa",
                        {kUm, "900.000.000.000.000,00", "12"},
                        resultado(kUm, "12,0000", "12,6825", "900.000.000.000.000,00", "12",
                                  {"", "12,0000", "108.000.000.000.000,00", ""},
                                  {"", "12,6825", "114.142.527.118.773,00", ""})},
        // The annual compound rate still fits a double; its growth over 999 months does not.
        CasoAtualizacao{
            "taxa_enorme_prazo_longo",
            {"9.999.999,0000", "1.000,00", "999"},
            resultado("9.999.999,0000", "119.999.988,0000",
                      "100.011.880.646.887.000.000.000.000.000.000.000.000.000.000.000.000.000.000."
                      "000.000,0000",
                      kMil, "999", {"", "9.989.999.001,0000", "99.899.990.010,00", "99.899.991.010,00"},
                      {"", "", "", ""})}),
    [](const testing::TestParamInfo<CasoAtualizacao>& caso) { return std::string(caso.param.nome); });

// A rate whose compound growth leaves the range of double: no annual compound rate, no compound
// interest and nothing read back from it; the simple column is still shown.
TEST(CalculaAtualizacaoTaxaFixa, LeavesTheCompoundColumnEmptyBeyondTheRangeOfDouble)
{
    const ResultadoAtualizacaoTaxaFixa r =
        calculaAtualizacaoTaxaFixa({"1E300", "0,01", "2"}, ConfiguracaoRegional::brasil());
    EXPECT_EQ(r.cTaxaMensal, "1E300");
    EXPECT_TRUE(r.sTaxaAnual.startsWith("12.000.000.000.")) << r.sTaxaAnual.toStdString();
    EXPECT_TRUE(r.cTaxaAnual.isEmpty());
    EXPECT_TRUE(r.cJuros.isEmpty());
    EXPECT_TRUE(r.cResultadoTaxa.isEmpty());
    EXPECT_TRUE(r.cAtualizado.isEmpty());
    EXPECT_TRUE(r.sJuros.isEmpty());  // 2E296 reais: beyond the money range
    EXPECT_TRUE(r.sAtualizado.isEmpty());
    EXPECT_TRUE(r.sResultadoTaxa.startsWith("2.000.000.000.")) << r.sResultadoTaxa.toStdString();
}

QStringList linhas(const QString& texto)
{
    return texto.split(QStringLiteral("\r\n"));
}

TEST(TextoRelatorioAtualizacaoTaxaFixa, PrintsTheWorkedExampleLineByLine)
{
    const EntradaAtualizacaoTaxaFixa entrada{kUm, kMil, "12"};
    const QString texto = textoRelatorioAtualizacaoTaxaFixa(
        entrada, calculaAtualizacaoTaxaFixa(entrada, ConfiguracaoRegional::brasil()));
    EXPECT_EQ(texto.toStdString(), teste::kRelatorioAtualizacaoTaxaFixa.toStdString());
}

// Every table line keeps its bars in columns 24 and 44, under the plus signs of the ruler.
TEST(TextoRelatorioAtualizacaoTaxaFixa, PrintsAnEmptyWindowWithAllItsLines)
{
    const QStringList l = linhas(textoRelatorioAtualizacaoTaxaFixa({}, {}));
    ASSERT_EQ(l.size(), 16);  // 15 lines, each ended by CR LF, the last one too
    EXPECT_TRUE(l[0].isEmpty());
    EXPECT_TRUE(l[15].isEmpty());
    const QString regua = "-----------------------+-------------------+-------------------";
    for (int i : {1, 3, 6, 9, 12, 14})
        EXPECT_EQ(l[i], regua) << i;
    EXPECT_EQ(l[4], "Taxa (ao mês)          |                 % |                 %");
    EXPECT_EQ(l[7], "Valor a ser Atualizado |               R$  |               R$ ");
    EXPECT_EQ(l[8], "Prazo                  |         meses     |         meses");
    EXPECT_EQ(l[13], "Valor Atualizado       |               R$  |               R$ ");
    for (int i = 1; i < 15; ++i) {
        const QChar barra = l[i] == regua ? u'+' : u'|';
        EXPECT_EQ(l[i][23], barra) << i;
        EXPECT_EQ(l[i][43], barra) << i;
    }
}

// A value longer than its column is written whole: the line grows, no leading digit is lost.
TEST(TextoRelatorioAtualizacaoTaxaFixa, WritesALongValueWhole)
{
    EntradaAtualizacaoTaxaFixa entrada{kUm, "123.456.789.012,34", "100"};
    ResultadoAtualizacaoTaxaFixa r;
    r.cValor = entrada.valor;
    r.cPrazo = entrada.prazo;
    r.sTaxaAnual = "119.999.988,0000";
    const QStringList l = linhas(textoRelatorioAtualizacaoTaxaFixa(entrada, r));
    EXPECT_EQ(l[7], "Valor a ser Atualizado | R$ 123.456.789.012,34 | R$ 123.456.789.012,34");
    EXPECT_EQ(l[8], "Prazo                  |     100 meses     |     100 meses");
    EXPECT_EQ(l[5], "Taxa (ao ano)          | 119.999.988,0000% |                 %");
}

}  // namespace
}  // namespace zev
