// The interval between two dates and its report text, under pinned Brazilian settings. Inputs are
// the texts the date boxes hold once left.
#include "calculators/core/IntervaloDatas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zev {

// gtest calls this PrintTo to show a failed comparison; it prints the seven panel texts in quotes,
// years first and seconds last, so each trailing blank stays visible in the output.
void PrintTo(const ResultadoIntervaloDatas& r, std::ostream* os)
{
    *os << "{'" << r.anos.toStdString() << "', '" << r.meses.toStdString() << "', '"
        << r.semanas.toStdString() << "', '" << r.dias.toStdString() << "', '" << r.horas.toStdString()
        << "', '" << r.minutos.toStdString() << "', '" << r.segundos.toStdString() << "'}";
}

namespace {

// One row of the parameterised test: the name becomes the test's suffix, the two date texts are
// the input, and the seven expected panel texts are the result.
struct CasoIntervalo {
    const char* nome;
    EntradaIntervaloDatas entrada;
    ResultadoIntervaloDatas esperado;
};

// Prints only the row's name, so gtest reports the failing case by name instead of dumping the
// struct's bytes.
void PrintTo(const CasoIntervalo& c, std::ostream* os)
{
    *os << c.nome;
}

// The panels' texts from the counts: each followed by its blank.
ResultadoIntervaloDatas contagens(long long anos, long long meses, long long semanas, long long dias,
                                  long long horas, long long minutos, long long segundos)
{
    // Each count becomes its decimal text plus one blank, e.g. 4 gives "4 " and -5 gives "-5 ".
    // long long holds counts such as 312413673600, which overflow 32 bits.
    const auto t = [](long long n) { return QString::number(n) + u' '; };
    // The braces follow the order the PrintTo above prints: years, months, weeks, days, hours,
    // minutes, seconds.
    return {t(anos), t(meses), t(semanas), t(dias), t(horas), t(minutos), t(segundos)};
}

class CalculaIntervalos : public testing::TestWithParam<CasoIntervalo> {};

TEST_P(CalculaIntervalos, FillsTheSevenPanels)
{
    const CasoIntervalo& c = GetParam();
    // The settings are pinned so dates parse as dd/MM/yyyy whatever the machine's locale. Worked
    // row: 15/03/2000 to 14/03/2005 is 1825 days, 1825 × 24 = 43800 hours, × 60 = 2628000 minutes,
    // × 60 = 157680000 seconds. Years give 4, not 5, because month-day 314 lies before 315.
    EXPECT_EQ(calculaIntervalos(c.entrada, ConfiguracaoRegional::brasil()), c.esperado);
}

// The lambda names each test after its row, so every nome must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaIntervalos,
    testing::Values(
        CasoIntervalo{"exemplo_ano_corrigido",
                      {"15/03/2000", "14/03/2005"},
                      contagens(4, 60, 261, 1825, 43800, 2628000, 157680000)},
        CasoIntervalo{"domingo_a_segunda_sem_semana",
                      {"31/12/2023", "01/01/2024"},
                      contagens(0, 1, 0, 1, 24, 1440, 86400)},
        CasoIntervalo{"segunda_a_domingo_uma_semana",
                      {"01/01/2024", "07/01/2024"},
                      contagens(0, 0, 1, 6, 144, 8640, 518400)},
        CasoIntervalo{"segunda_antes_da_primeira_sem_correcao",
                      {"14/03/2005", "15/03/2000"},
                      contagens(-5, -60, -261, -1825, -43800, -2628000, -157680000)},
        CasoIntervalo{"bissexto_29_02_a_28_02",
                      {"29/02/2000", "28/02/2001"},
                      contagens(0, 12, 52, 365, 8760, 525600, 31536000)},
        CasoIntervalo{"vespera_do_aniversario",
                      {"15/03/2000", "14/03/2001"},
                      contagens(0, 12, 52, 364, 8736, 524160, 31449600)},
        CasoIntervalo{"dia_do_aniversario",
                      {"15/03/2000", "15/03/2001"},
                      contagens(1, 12, 52, 365, 8760, 525600, 31536000)},
        CasoIntervalo{"fim_de_janeiro_a_28_02_bissexto",
                      {"31/01/2024", "28/02/2024"},
                      contagens(0, 1, 4, 28, 672, 40320, 2419200)},
        CasoIntervalo{"fim_de_janeiro_a_29_02",
                      {"31/01/2024", "29/02/2024"},
                      contagens(0, 1, 4, 29, 696, 41760, 2505600)},
        CasoIntervalo{
            "1900_nao_e_bissexto", {"28/02/1900", "01/03/1900"}, contagens(0, 1, 0, 1, 24, 1440, 86400)},
        CasoIntervalo{
            "2000_e_bissexto", {"28/02/2000", "01/03/2000"}, contagens(0, 1, 0, 2, 48, 2880, 172800)},
        CasoIntervalo{"mesma_data", {"10/10/2010", "10/10/2010"}, contagens(0, 0, 0, 0, 0, 0, 0)},
        // The seconds leave the signed 32-bit range from 24 856 days on and the minutes over the
        // whole range: both show their true value.
        CasoIntervalo{"segundos_no_limite_de_32_bits",
                      {"01/01/1950", "19/01/2018"},
                      contagens(68, 816, 3550, 24855, 596520, 35791200, 2147472000)},
        CasoIntervalo{"segundos_alem_de_32_bits",
                      {"01/01/1950", "20/01/2018"},
                      contagens(68, 816, 3550, 24856, 596544, 35792640, 2147558400)},
        CasoIntervalo{"seculos_de_ponta_a_ponta",
                      {"01/01/100", "31/12/9999"},
                      contagens(9899, 118799, 516557, 3615899, 86781576, 5206894560, 312413673600)},
        CasoIntervalo{"seculos_ao_contrario",
                      {"31/12/9999", "01/01/100"},
                      contagens(-9899, -118799, -516557, -3615899, -86781576, -5206894560, -312413673600)}),
    [](const testing::TestParamInfo<CasoIntervalo>& caso) { return std::string(caso.param.nome); });

// Texts that are no valid date leave every panel empty.
INSTANTIATE_TEST_SUITE_P(SemData, CalculaIntervalos,
                         testing::Values(CasoIntervalo{"primeira_vazia", {"", "01/01/2024"}, {}},
                                         CasoIntervalo{"segunda_vazia", {"01/01/2024", ""}, {}},
                                         CasoIntervalo{"dia_inexistente", {"31/02/2012", "01/01/2024"}, {}},
                                         CasoIntervalo{"ano_de_dois_digitos", {"01/01/2024", "5/3/12"}, {}},
                                         CasoIntervalo{"hora_do_dia", {"10:30", "01/01/2024"}, {}},
                                         CasoIntervalo{"antes_do_ano_100", {"31/12/099", "01/01/2024"}, {}},
                                         CasoIntervalo{"texto", {"hoje", "01/01/2024"}, {}}),
                         [](const testing::TestParamInfo<CasoIntervalo>& caso) {
                             // The same naming rule holds here; these rows share the test with the
                             // valid cases, so their names must not repeat any name there.
                             return std::string(caso.param.nome);
                         });

// The year correction reads month and day by the positions of the text.
TEST(NumeroMesDia, ReadsCharactersFourFiveThenOneTwo)
{
    // The month comes from characters four and five and the day from one and two, combined as
    // month × 100 + day: "15/03/2000" gives 3 × 100 + 15 = 315.
    EXPECT_EQ(numeroMesDia("15/03/2000"), 315);
    EXPECT_EQ(numeroMesDia("01/12/2000"), 1201);
    EXPECT_EQ(numeroMesDia("31/12/9999"), 1231);
    // A text too short to hold those positions gives 0.
    EXPECT_EQ(numeroMesDia(""), 0);
}

QStringList linhas(const QString& texto)
{
    // A text ending in CR LF splits into one more, empty, element after the last line.
    return texto.split(QStringLiteral("\r\n"));
}

TEST(TextoRelatorioIntervalos, PrintsTheWorkedExampleLineByLine)
{
    const EntradaIntervaloDatas entrada{"15/03/2000", "14/03/2005"};
    const QString texto =
        textoRelatorioIntervalos(entrada, calculaIntervalos(entrada, ConfiguracaoRegional::brasil()));
    const QString esperado =
        QStringLiteral("\r\n"
                       "\r\n"
                       "    Primeira Data: 15/03/2000  #  Segunda Data: 14/03/2005\r\n"
                       "\r\n"
                       "\r\n"
                       "----------[ INTERVALOS DE TEMPO ENTRE AS DUAS DATAS ]---------\r\n"
                       "\r\n"
                       "                            4  ANOS\r\n"
                       "\r\n"
                       "                           60  MESES\r\n"
                       "\r\n"
                       "                          261  SEMANAS\r\n"
                       "\r\n"
                       "                         1825  DIAS\r\n"
                       "\r\n"
                       "                        43800  HORAS\r\n"
                       "\r\n"
                       "                      2628000  MINUTOS\r\n"
                       "\r\n"
                       "                    157680000  SEGUNDOS\r\n");
    // Comparing lines first makes gtest name the line that differs; the exact comparison after it
    // also covers the line endings themselves.
    EXPECT_EQ(linhas(texto), linhas(esperado));
    EXPECT_EQ(texto, esperado);
}

// Each number ends in the 29th character; an empty window prints its labels behind blank columns.
TEST(TextoRelatorioIntervalos, KeepsTheColumnAndPrintsAnEmptyWindow)
{
    const QStringList cheio = linhas(textoRelatorioIntervalos(
        {"01/01/100", "31/12/9999"},
        calculaIntervalos({"01/01/100", "31/12/9999"}, ConfiguracaoRegional::brasil())));
    ASSERT_EQ(cheio.size(), 21);  // 20 lines and the empty rest after the last CR LF
    // 17 blanks and 12 digits make 29 characters, so the last digit sits at index 28. Index 19 is
    // the seconds line, after two blank lines, the dates, two blanks, the header and six count
    // lines with their spacers.
    EXPECT_EQ(cheio[19], QString(17, u' ') + QStringLiteral("312413673600  SEGUNDOS"));
    EXPECT_EQ(cheio[19].at(28), u'0');

    // A default input and an empty result stand for a window with nothing typed.
    const QStringList vazio = linhas(textoRelatorioIntervalos({}, {}));
    EXPECT_EQ(vazio[2], QStringLiteral("    Primeira Data:   #  Segunda Data: "));
    // The count text, its trailing blank included, is right-aligned in 30 characters before "
    // ANOS"; an empty count leaves those 30 columns blank.
    EXPECT_EQ(vazio[7], QString(30, u' ') + QStringLiteral(" ANOS"));
}

// A count wider than the column is printed whole, never cut to its last characters.
TEST(TextoRelatorioIntervalos, AWiderCountGrowsTheLine)
{
    ResultadoIntervaloDatas r;
    // 32 characters plus the blank, wider than the 30-character field, so padding adds nothing.
    r.segundos = QStringLiteral("-1234567890123456789012345678901 ");
    // The dates need not be valid, because the report prints whatever result it is given.
    const QStringList l = linhas(textoRelatorioIntervalos({"a", "b"}, r));
    EXPECT_EQ(l[19], QStringLiteral("-1234567890123456789012345678901  SEGUNDOS"));
}

}  // namespace
}  // namespace zev
