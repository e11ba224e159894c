// Leave-field reformatting of the input boxes, by kind, under pinned Brazilian settings.
#include "shell/rotinas/Reformatacao.h"

#include "platform/core/Numeros.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zev {
namespace {

// One row of the table. nome becomes the gtest case name and tipo picks the rule for leaving the
// box. mascara is the format; it is an empty QString for the kinds that take none and for the
// default Valor mask. digitado is what was typed and esperado is the box text after leaving.
struct CasoReformatacao {
    const char* nome;
    TipoCampo tipo;
    QString mascara;
    QString digitado;
    QString esperado;
};

// Prints only the row name, so a failure names the case instead of printing every field.
void PrintTo(const CasoReformatacao& c, std::ostream* os)
{
    *os << c.nome;
}

class ReformataCampo : public testing::TestWithParam<CasoReformatacao> {};

TEST_P(ReformataCampo, ShowsTheBoxTextOnLeaving)
{
    const CasoReformatacao& c = GetParam();
    // Comparing as std::string gives readable texts on failure. The Brazilian settings fix ',' as
    // the decimal mark and '.' as the grouping mark, as every expected text shows.
    EXPECT_EQ(reformataCampo(c.tipo, c.digitado, c.mascara, ConfiguracaoRegional::brasil()).toStdString(),
              c.esperado.toStdString());
}

// Worked rows. Under kMascaraValor, "1234,565" rounds to "1.234,57". The masks whose names end in
// Branco add a trailing blank, so "  12 " becomes "12,00 ". A minus sign is dropped. Text that
// does not read as a number, such as "abc" or "1.5" with a point as the decimal mark, comes back
// as typed. Inteiro drops the decimals and the grouping, so "1.234" becomes "1234". A Texto box
// keeps "-1,5" unchanged.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReformataCampo,
    testing::Values(
        CasoReformatacao{"valor_negativo_perde_o_sinal", TipoCampo::Valor, kMascaraValorBranco, "-1.234,5",
                         "1.234,50 "},
        CasoReformatacao{"valor_sem_branco_arredonda", TipoCampo::Valor, kMascaraValor, "1234,565",
                         "1.234,57"},
        CasoReformatacao{"valor_mascara_padrao", TipoCampo::Valor, QString(), "0,5", "0,50"},
        CasoReformatacao{"valor_com_brancos_em_volta", TipoCampo::Valor, kMascaraValorBranco, "  12 ",
                         "12,00 "},
        CasoReformatacao{"valor_ja_formatado_fica", TipoCampo::Valor, kMascaraValorBranco, "1.035,00 ",
                         "1.035,00 "},
        CasoReformatacao{"valor_maior_que_a_digitacao", TipoCampo::Valor, kMascaraValorBranco,
                         "99999999999999", "99.999.999.999.999,00 "},
        CasoReformatacao{"valor_texto_fica", TipoCampo::Valor, kMascaraValorBranco, "abc", "abc"},
        CasoReformatacao{"valor_ponto_decimal_fica", TipoCampo::Valor, kMascaraValorBranco, "1.5", "1.5"},
        CasoReformatacao{"valor_vazio_fica", TipoCampo::Valor, kMascaraValorBranco, "", ""},
        CasoReformatacao{"taxa_com_branco", TipoCampo::Taxa, kMascaraTaxaBranco, "-2,5", "2,5000 "},
        CasoReformatacao{"taxa_sem_branco_arredonda", TipoCampo::Taxa, kMascaraTaxa, "0,12345", "0,1235"},
        CasoReformatacao{"inteiro_corta_decimais", TipoCampo::Inteiro, QString(), "12,7", "12"},
        CasoReformatacao{"inteiro_negativo", TipoCampo::Inteiro, QString(), "-12,7", "12"},
        CasoReformatacao{"inteiro_sem_agrupamento", TipoCampo::Inteiro, QString(), "1.234", "1234"},
        CasoReformatacao{"inteiro_texto_fica", TipoCampo::Inteiro, QString(), "doze", "doze"},
        CasoReformatacao{"data_ano_curto", TipoCampo::Data, QString(), "01/01/12", "01/01/2012"},
        CasoReformatacao{"data_seis_digitos", TipoCampo::Data, QString(), "010199", "01/01/1999"},
        CasoReformatacao{"data_vazia", TipoCampo::Data, QString(), "", ""},
        CasoReformatacao{"texto_livre_fica", TipoCampo::Texto, QString(), "-1,5", "-1,5"}),
    [](const testing::TestParamInfo<CasoReformatacao>& caso) { return std::string(caso.param.nome); });

// A computation takes from a box only what leaving the box can leave there: a number without a sign.
TEST(NumeroSemSinal, ReadsWhatLeavingABoxLeavesAndNoNegativeNumber)
{
    // numeroSemSinal gives a value only when the number is not below zero. "-0,00" reads as 0,
    // while any amount under zero, even "-0,01", gives nullopt, and so do text and a null string.
    const ConfiguracaoRegional br = ConfiguracaoRegional::brasil();
    EXPECT_EQ(numeroSemSinal(QStringLiteral("1.234,50 "), br), 1234.5);
    EXPECT_EQ(numeroSemSinal(QStringLiteral("0"), br), 0.0);
    EXPECT_EQ(numeroSemSinal(QStringLiteral("-0,00"), br), 0.0);
    for (const char* negativo : {"-1", "-0,01", "-100,00", "-1.934,65"})
        EXPECT_EQ(numeroSemSinal(QString::fromUtf8(negativo), br), std::nullopt) << negativo;
    EXPECT_EQ(numeroSemSinal(QStringLiteral("abc"), br), std::nullopt);
    EXPECT_EQ(numeroSemSinal(QString(), br), std::nullopt);
    // Whatever the user types, the box's text once left reads here exactly when it reads as a number.
    for (const char* digitado : {"-1.234,5", "-2,5", "-12,7", "12", "-0", "abc", ""}) {
        const QString texto = QString::fromUtf8(digitado);
        // The round trip runs every numeric kind with the default mask. The text left in the box
        // reads here exactly when the typed text reads as a number, because leaving the box drops
        // the sign: an Inteiro box turns "-12,7" into "12".
        for (TipoCampo tipo : {TipoCampo::Valor, TipoCampo::Taxa, TipoCampo::Inteiro})
            EXPECT_EQ(numeroSemSinal(reformataCampo(tipo, texto, QString(), br), br).has_value(),
                      readsAsNumber(texto, br))
                << digitado;
    }
}

}  // namespace
}  // namespace zev
