// Rate conversion and its report text, under pinned Brazilian settings.
#include "calculators/core/ConversaoTaxas.h"

#include "calculators/exemplos/RelatoriosEsperados.h"
#include <gtest/gtest.h>

#include <ostream>

namespace zev {

void PrintTo(const ConversaoTaxa& c, std::ostream* os)
{
    *os << "{taxa '" << c.taxa.toStdString() << "', resultado '" << c.resultado.toStdString() << "'}";
}

namespace {

constexpr SentidoConversao kMensal = SentidoConversao::MensalParaAnual;
constexpr SentidoConversao kAnual = SentidoConversao::AnualParaMensal;

struct CasoConversao {
    const char* nome;
    SentidoConversao sentido;
    QString digitado;
    QString anterior;  // the result shown before the box was left
    ConversaoTaxa esperado;
};

void PrintTo(const CasoConversao& c, std::ostream* os)
{
    *os << c.nome;
}

class ConverteTaxa : public testing::TestWithParam<CasoConversao> {};

TEST_P(ConverteTaxa, ShowsTheRateAndItsEquivalent)
{
    const CasoConversao& c = GetParam();
    EXPECT_EQ(converteTaxa(c.sentido, c.digitado, c.anterior, ConfiguracaoRegional::brasil()), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConverteTaxa,
    testing::Values(CasoConversao{"um_ao_mes", kMensal, "1", "", {"1,0000", "12,6825 "}},
                    CasoConversao{"doze_ao_ano", kAnual, "12", "", {"12,0000", "0,9489 "}},
                    CasoConversao{"ida_e_volta", kAnual, "12,6825", "", {"12,6825", "1,0000 "}},
                    CasoConversao{"negativo_vira_positivo", kMensal, "-2", "", {"2,0000", "26,8242 "}},
                    CasoConversao{"zero_ao_mes", kMensal, "0", "12,6825 ", {"0,0000", "0,0000 "}},
                    CasoConversao{"zero_ao_ano", kAnual, "0", "0,9489 ", {"0,0000", "0,0000 "}},
                    // The rate is rounded to four decimals before it is converted.
                    CasoConversao{"usa_a_taxa_arredondada", kMensal, "0,99995", "", {"1,0000", "12,6825 "}},
                    CasoConversao{"ja_formatada", kAnual, "1.200,0000", "", {"1.200,0000", "23,8308 "}},
                    CasoConversao{
                        "texto_guarda_o_resultado", kMensal, "abc", "12,6825 ", {"abc", "12,6825 "}},
                    CasoConversao{"vazio_guarda_o_resultado", kAnual, "", "0,9489 ", {"", "0,9489 "}},
                    CasoConversao{"texto_sem_resultado_anterior", kAnual, "1,2,3", "", {"1,2,3", ""}}),
    [](const testing::TestParamInfo<CasoConversao>& caso) { return std::string(caso.param.nome); });

// A monthly rate whose annual equivalent leaves the range of double: no value, an empty result; the
// box still shows the rate whole.
TEST(ConverteTaxa, LeavesAResultBeyondTheRangeOfDoubleEmpty)
{
    const ConversaoTaxa c = converteTaxa(kMensal, "1E300", "12,6825 ", ConfiguracaoRegional::brasil());
    EXPECT_TRUE(c.resultado.isEmpty());
    EXPECT_TRUE(c.taxa.startsWith("1.000.000.000.")) << c.taxa.toStdString();
    EXPECT_TRUE(c.taxa.endsWith(",0000")) << c.taxa.toStdString();
    // The annual rate converts back without loss of range.
    EXPECT_FALSE(converteTaxa(kAnual, "1E300", "", ConfiguracaoRegional::brasil()).resultado.isEmpty());
}

QStringList linhas(const QString& texto)
{
    return texto.split(QStringLiteral("\r\n"));
}

TEST(TextoRelatorioConversaoTaxas, PrintsTheExamplesLineByLine)
{
    const QString texto = textoRelatorioConversaoTaxas({"1,0000", "12,6825 ", "12,0000", "0,9489 "});
    EXPECT_EQ(texto.toStdString(), teste::kRelatorioConversaoTaxas.toStdString());
}

TEST(TextoRelatorioConversaoTaxas, PrintsAFreshWindowWithAllItsLines)
{
    const QStringList l = linhas(textoRelatorioConversaoTaxas({}));
    ASSERT_EQ(l.size(), 14);  // 13 lines, each ended by CR LF, the last one too
    EXPECT_TRUE(l[13].isEmpty());
    EXPECT_EQ(l[1].size(), 62);
    EXPECT_EQ(l[8].size(), 62);
    EXPECT_EQ(l[3], "Taxa Mensal ............: %");
    EXPECT_EQ(l[5], "Taxa Anual Equivalente .: %");
    EXPECT_EQ(l[10], "Taxa Anual .............: %");
    EXPECT_EQ(l[12], "Taxa Mensal Equivalente : %");
    for (int i : {0, 2, 4, 6, 7, 9, 11})
        EXPECT_TRUE(l[i].isEmpty()) << i;
}

}  // namespace
}  // namespace zev
