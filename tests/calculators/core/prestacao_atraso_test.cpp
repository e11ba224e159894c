// The late-instalment computation and its report text, under pinned Brazilian settings. Inputs are
// the texts the window holds after leaving each box (amounts with the trailing blank).
#include "calculators/core/PrestacaoAtraso.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zev {

// Declared in zev itself rather than in the unnamed namespace, so that googletest's
// argument-dependent lookup finds it and prints a failing result field by field; each text is
// quoted so the trailing blank the amount mask leaves stays visible.
void PrintTo(const ResultadoPrestacaoAtraso& r, std::ostream* os)
{
    *os << "{atraso '" << r.atraso.toStdString() << "', multa '" << r.multa.toStdString() << "', juros '"
        << r.juros.toStdString() << "', correta '" << r.prestacaoCorreta.toStdString() << "', diferenca '"
        << r.diferenca.toStdString() << "', indebito '" << r.indebito.toStdString() << "', mensal '"
        << r.taxaMensal.toStdString() << "', anual '" << r.taxaAnual.toStdString() << "', legenda '"
        << r.legendaDiferenca.toStdString() << "'}";
}

namespace {

// One row of the parameterised table: an input and the whole result it must give.
struct CasoPrestacao {
    // Also serves as the test's name through the naming lambda, so it must be a valid identifier
    // and unique within its instantiation.
    const char* nome;
    // The four window texts in the order prestação, vencimento, pagamento and valor pago, as the
    // cases list them.
    EntradaPrestacaoAtraso entrada;
    ResultadoPrestacaoAtraso esperado;
};

// Prints only the case name, so a failure line names the row instead of dumping the whole input
// and expected struct.
void PrintTo(const CasoPrestacao& c, std::ostream* os)
{
    *os << c.nome;
}

// The defaults match a result whose paid amount gives no difference: empty difference, double
// difference and rates, with the plain caption "Diferença". The caption comes before the two rates
// here, unlike the field order of the struct, so rows that pass rates must also pass the caption.
ResultadoPrestacaoAtraso resultado(QString atraso, QString multa, QString juros, QString correta,
                                   QString diferenca = {}, QString indebito = {},
                                   QString legenda = "Diferença", QString mensal = {}, QString anual = {})
{
    ResultadoPrestacaoAtraso r;
    r.atraso = atraso;
    r.multa = multa;
    r.juros = juros;
    r.prestacaoCorreta = correta;
    r.diferenca = diferenca;
    r.indebito = indebito;
    r.legendaDiferenca = legenda;
    r.taxaMensal = mensal;
    r.taxaAnual = anual;
    return r;
}

class CalculaPrestacaoAtraso : public testing::TestWithParam<CasoPrestacao> {};

// Compares the whole result in one EXPECT_EQ, so any single panel that differs fails the row and
// PrintTo shows both sides.
TEST_P(CalculaPrestacaoAtraso, FillsThePanels)
{
    const CasoPrestacao& c = GetParam();
    // The expected texts use '.' for thousands and ',' for decimals, which holds only under the
    // Brazilian settings passed here.
    EXPECT_EQ(calculaPrestacaoAtraso(c.entrada, ConfiguracaoRegional::brasil()), c.esperado);
}

// Carries the trailing blank that the amount box leaves after formatting, so it can serve both as
// an input and as an expected panel text.
const QString kMil = "1.000,00 ";
const QString kVenc = "10/01/2012";
// From 10/01/2012 this is 21 days left in January plus 24 in February, so 45 days late. On
// 1.000,00 the fine is 2 %, giving 20,00. The interest is 1 % a month pro rata, 1.000 × 0,01 ×
// 45/30, giving 15,00. The correct amount is therefore 1.035,00. A payment of 1.100,00 is 65,00
// over, and twice that is 130,00.
const QString kPag45 = "24/02/2012";

// The lambda turns each row's nome into the test name, so a failure shows as, for example,
// Casos/CalculaPrestacaoAtraso.pago_a_menor.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaPrestacaoAtraso,
    testing::Values(
        CasoPrestacao{"exemplo_45_dias_pago_a_maior",
                      {kMil, kVenc, kPag45, "1.100,00 "},
                      resultado("45", "20,00 ", "15,00 ", "1.035,00 ", "65,00 ", "130,00 ",
                                "Diferença a Maior", "6,5602 ", "114,3589 ")},
        CasoPrestacao{"pago_no_vencimento",
                      {kMil, kVenc, kVenc, "1.100,00 "},
                      resultado("0", "0,00 ", "0,00 ", kMil, "100,00 ", "200,00 ", "Diferença a Maior")},
        CasoPrestacao{"pago_antes_do_vencimento",
                      {kMil, kVenc, "05/01/2012", kMil},
                      resultado("-5", "0,00 ", "0,00 ", kMil, "0,00 ")},
        CasoPrestacao{"nao_atrasada_guarda_o_texto_da_prestacao",
                      {"1.000,5", kVenc, kVenc, ""},
                      resultado("0", "0,00 ", "0,00 ", "1.000,5")},
        CasoPrestacao{"pago_a_menor",
                      {kMil, kVenc, kPag45, kMil},
                      resultado("45", "20,00 ", "15,00 ", "1.035,00 ", "-35,00 ", "", "Diferença a Menor",
                                "0,0000 ", "0,0000 ")},
        CasoPrestacao{"pago_exato_ainda_mostra_taxas",
                      {kMil, kVenc, kPag45, "1.035,00 "},
                      resultado("45", "20,00 ", "15,00 ", "1.035,00 ", "0,00 ", "", "Diferença", "2,3199 ",
                                "31,6809 ")},
        CasoPrestacao{"prestacao_zero_sem_taxas",
                      {"0,00 ", kVenc, kPag45, "100,00 "},
                      resultado("45", "0,00 ", "0,00 ", "0,00 ", "100,00 ", "200,00 ", "Diferença a Maior")},
        CasoPrestacao{"prestacao_zero_sem_mascara_nao_divide",
                      {"0", kVenc, kPag45, "100,00 "},
                      resultado("45", "0,00 ", "0,00 ", "0,00 ", "100,00 ", "200,00 ", "Diferença a Maior")},
        CasoPrestacao{"pago_vazio_sem_diferenca_nem_taxas",
                      {kMil, kVenc, kPag45, ""},
                      resultado("45", "20,00 ", "15,00 ", "1.035,00 ")},
        CasoPrestacao{"pago_texto_sem_diferenca_nem_taxas",
                      {kMil, kVenc, kPag45, "abc"},
                      resultado("45", "20,00 ", "15,00 ", "1.035,00 ")},
        CasoPrestacao{"juros_meio_centavo_sobe",
                      {"375,00 ", "01/03/2012", "02/03/2012", ""},
                      resultado("1", "7,50 ", "0,13 ", "382,63 ")},
        CasoPrestacao{"prestacao_texto_limpa_tudo", {"abc", kVenc, kPag45, kMil}, ResultadoPrestacaoAtraso{}},
        CasoPrestacao{"prestacao_vazia_limpa_tudo", {"", kVenc, kPag45, kMil}, ResultadoPrestacaoAtraso{}},
        // The boxes drop a typed minus sign: a negative amount reads as no amount, never as a negative
        // fine or a rate below -100 %.
        CasoPrestacao{
            "prestacao_negativa_limpa_tudo", {"-1.000,00", kVenc, kPag45, kMil}, ResultadoPrestacaoAtraso{}},
        CasoPrestacao{"pago_negativo_sem_diferenca_nem_taxas",
                      {kMil, kVenc, "09/02/2012", "-1.100,00"},
                      resultado("30", "20,00 ", "10,00 ", "1.030,00 ")},
        CasoPrestacao{
            "vencimento_invalido_limpa_tudo", {kMil, "31/02/2012", kPag45, kMil}, ResultadoPrestacaoAtraso{}},
        CasoPrestacao{
            "pagamento_sem_ajuste_limpa_tudo", {kMil, kVenc, "5/3/12", kMil}, ResultadoPrestacaoAtraso{}}),
    [](const testing::TestParamInfo<CasoPrestacao>& caso) { return std::string(caso.param.nome); });

// Amounts beyond the money range: the step that overflows and every later one stay empty.
INSTANTIATE_TEST_SUITE_P(
    Estouro, CalculaPrestacaoAtraso,
    testing::Values(CasoPrestacao{"juros_de_seculos",
                                  {"99.999.999.999.999,00 ", "01/01/1900", "31/12/9999", kMil},
                                  resultado("2958463", "", "", "")},
                    CasoPrestacao{"prestacao_correta_fora_da_faixa",
                                  {"900.000.000.000.000,00 ", kVenc, kPag45, kMil},
                                  resultado("45", "", "", "")},
                    CasoPrestacao{"prestacao_fora_da_faixa_atrasada",
                                  {"1E15", kVenc, kPag45, kMil},
                                  resultado("45", "", "", "")},
                    CasoPrestacao{"prestacao_fora_da_faixa_em_dia",
                                  {"1E15", kVenc, kVenc, kMil},
                                  resultado("0", "0,00 ", "0,00 ", "1E15")},
                    CasoPrestacao{"pago_fora_da_faixa",
                                  {kMil, kVenc, kPag45, "1E15"},
                                  resultado("45", "20,00 ", "15,00 ", "1.035,00 ")},
                    CasoPrestacao{"dobro_da_diferenca_fora_da_faixa",
                                  {"1,00 ", kVenc, kVenc, "900.000.000.000.000,00 "},
                                  resultado("0", "0,00 ", "0,00 ", "1,00 ")}),
    [](const testing::TestParamInfo<CasoPrestacao>& caso) { return std::string(caso.param.nome); });

// Every line of the report ends with CR LF, so the split yields one more entry than there are
// lines, and the last entry is empty.
QStringList linhas(const QString& texto)
{
    return texto.split(QStringLiteral("\r\n"));
}

// The expected monthly rate of 6,5602 % compounds to the annual figure: 1,065602^12 − 1 ≈ 1,1436,
// which is 114,3589 %.
TEST(TextoRelatorioPrestacaoAtraso, PrintsTheWorkedExampleLineByLine)
{
    const EntradaPrestacaoAtraso entrada{kMil, kVenc, kPag45, "1.100,00 "};
    // The report is built from the same input that produced the result, just as the window passes
    // its boxes and panels.
    const QString texto = textoRelatorioPrestacaoAtraso(
        entrada, calculaPrestacaoAtraso(entrada, ConfiguracaoRegional::brasil()));
    const QString esperado =
        QStringLiteral("Valor Original da Prestação: R$ 1.000,00 \r\n"
                       "Data do seu Vencimento ....: 10/01/2012\r\n"
                       "Data do Pagamento .........: 24/02/2012\r\n"
                       "\r\n"
                       "--------------------[ CÁLCULO DO ATRASO ]---------------------\r\n"
                       "\r\n"
                       "Número de dias em atraso ............: 45 dias\r\n"
                       "Multa de 2% (Lei nr. 8.078/90) ......: R$ 20,00 \r\n"
                       "Juros de 1% ao mês (Lei nr. 5.172/66): R$ 15,00 \r\n"
                       "Valor Correto a Pagar ...............: R$ 1.035,00 \r\n"
                       "\r\n"
                       "-------------------[ CÁLCULO DA DIFERENÇA ]-------------------\r\n"
                       "\r\n"
                       "Valor Real Pago ...................: R$ 1.100,00 \r\n"
                       "Diferença .........................: R$ 65,00 \r\n"
                       "Diferença com Repetição do Indébito: R$ 130,00 \r\n"
                       "\r\n"
                       "---------[ TAXA DE JUROS DE ACORDO COM O VALOR PAGO ]---------\r\n"
                       "\r\n"
                       "Taxa de Juros Real Praticada ao Mês: 6,5602 % ao mês\r\n"
                       "Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n");
    // Compared as std::string so that a mismatch prints both texts readably, accents included.
    EXPECT_EQ(texto.toStdString(), esperado.toStdString());
    const QStringList l = linhas(texto);
    // Entries 4, 11 and 17 are the three section rulers. Each must be 62 characters wide, whatever
    // the length of its title.
    for (int i : {4, 11, 17})
        EXPECT_EQ(l[i].size(), 62) << l[i].toStdString();
}

TEST(TextoRelatorioPrestacaoAtraso, PrintsAnEmptyWindowAsLabelsOnly)
{
    // A default input and a default result stand for a freshly opened window that has computed
    // nothing.
    const QString texto = textoRelatorioPrestacaoAtraso({}, {});
    const QStringList l = linhas(texto);
    ASSERT_EQ(l.size(), 22);  // 21 lines, each ended by CR LF, the last one too
    EXPECT_TRUE(l[21].isEmpty());
    EXPECT_EQ(l[0], QStringLiteral("Valor Original da Prestação: R$ "));
    // With an empty day count, the blank after the colon and the one before "dias" are both kept,
    // so two blanks show.
    EXPECT_EQ(l[6], QStringLiteral("Número de dias em atraso ............:  dias"));
    EXPECT_EQ(l[14], QStringLiteral("Diferença .........................: R$ "));
    EXPECT_EQ(l[20], QStringLiteral("Taxa de Juros Real Praticada ao Ano: % ao ano"));
    EXPECT_FALSE(texto.contains(QStringLiteral("\n\n")));  // never a bare line feed
}

// The report's difference line keeps its fixed label. It takes only the value from the result and
// ignores the window's caption.
TEST(TextoRelatorioPrestacaoAtraso, SaysDiferencaWhateverTheCaption)
{
    ResultadoPrestacaoAtraso r;
    r.legendaDiferenca = QStringLiteral("Diferença a Menor");
    r.diferenca = QStringLiteral("-35,00 ");
    // Entry 14 is the difference line: three header lines, a blank, the first ruler, a blank, four
    // calculation lines, a blank, the second ruler, a blank and the paid line come before it.
    EXPECT_EQ(linhas(textoRelatorioPrestacaoAtraso({}, r))[14],
              QStringLiteral("Diferença .........................: R$ -35,00 "));
}

}  // namespace
}  // namespace zev
