// Currency changes, the last day of a month and the engines' loose inputs.
#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/core/ValorSolto.h"
#include "indices/support/FixtureIndices.h"

#include <gtest/gtest.h>
#include <limits>

namespace zev {
namespace {

using fixtures::data;
using fixtures::reais;

// The Brazilian regional setup used to read the loose values in the ValorSolto test.
const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

// One conversion case: the span, the amount as regional text, and the amount expected after every
// currency change inside the span.
struct Conversao {
    const char* nome;
    DataHora inicio;
    DataHora fim;
    const char* valor;
    const char* esperado;
};

// Lets gtest print just the case name when a conversion case fails.
void PrintTo(const Conversao& c, std::ostream* os)
{
    *os << c.nome;
}

class ConverteMoedaTest : public ::testing::TestWithParam<Conversao> {};

TEST_P(ConverteMoedaTest, DividesAtEachChangeInsideTheSpan)
{
    const Conversao& c = GetParam();
    // A change on date d divides only when the span starts before d and ends on or after it. So
    // 31/10/1942 to 01/11/1942 divides by 1 000, a span starting on 01/11/1942 does not, and an
    // end before the start leaves the amount as it is.
    EXPECT_EQ(ConverteMoeda(c.inicio, c.fim, reais(c.valor)), reais(c.esperado));
}

// 12.345,00 / 1 000 = 12,345: rounded half-up to 12,35. 27.513,75 / 2 750 = 10,005: cut to 10,00.
INSTANTIATE_TEST_SUITE_P(
    Mudancas, ConverteMoedaTest,
    ::testing::Values(
        Conversao{"c1942_na_data", data(1942, 10, 31), data(1942, 11, 1), "12.345,00", "12,35"},
        Conversao{"c1942_comecando_na_data", data(1942, 11, 1), data(1942, 11, 2), "12.345,00", "12.345,00"},
        Conversao{"c1942_antes", data(1942, 10, 30), data(1942, 10, 31), "12.345,00", "12.345,00"},
        Conversao{"c1967_na_data", data(1967, 2, 12), data(1967, 2, 13), "12.345,00", "12,35"},
        Conversao{"c1967_comecando_na_data", data(1967, 2, 13), data(1967, 3, 1), "12.345,00", "12.345,00"},
        Conversao{"c1986_na_data", data(1986, 1, 31), data(1986, 2, 28), "12.345,00", "12,35"},
        Conversao{"c1986_antes", data(1986, 1, 31), data(1986, 2, 27), "12.345,00", "12.345,00"},
        Conversao{"c1989_na_data", data(1989, 1, 15), data(1989, 1, 16), "12.345,00", "12,35"},
        Conversao{"c1989_comecando_na_data", data(1989, 1, 16), data(1989, 2, 16), "12.345,00", "12.345,00"},
        Conversao{"c1993_na_data", data(1993, 7, 31), data(1993, 8, 1), "12.345,00", "12,35"},
        Conversao{"c1993_comecando_na_data", data(1993, 8, 1), data(1994, 6, 30), "12.345,00", "12.345,00"},
        Conversao{"c1994_corta", data(1994, 6, 15), data(1994, 7, 15), "27.513,75", "10,00"},
        Conversao{"c1994_na_data", data(1994, 6, 30), data(1994, 7, 1), "27.513,75", "10,00"},
        Conversao{"c1994_comecando_na_data", data(1994, 7, 1), data(1994, 12, 31), "27.513,75", "27.513,75"},
        // 123.456.789,00 -> 123.456,789 -> 123.456,79 -> 123,45679 (123,4568) -> 123,46
        Conversao{"duas_mudancas", data(1989, 1, 15), data(1993, 8, 1), "123.456.789,00", "123,46"},
        // five divisions by 1 000 leave 0,40, and 0,40 / 2 750 is cut to 0,00
        Conversao{"todas_as_seis", data(1942, 1, 1), data(2014, 1, 1), "400.000.000.000.000,00", "0,00"},
        // no change: only the two-decimal mask, half away from zero
        Conversao{"so_a_mascara", data(2000, 1, 1), data(2014, 1, 1), "1,2350", "1,24"},
        Conversao{"fim_antes_do_inicio", data(1994, 7, 15), data(1994, 6, 15), "27.513,75", "27.513,75"}),
    [](const ::testing::TestParamInfo<Conversao>& caso) { return std::string(caso.param.nome); });

// ConverteMoeda also takes a raw double, and the raw int64 maximum shows the upper edge. Read as
// ten-thousandths, 9 223 372 036 854 775 807 is 922.337.203.685.477,5807, which rounds to ,58 and
// stays in range.
TEST(ConverteMoedaLimites, AValueStillBeyondTheRangeGivesNothing)
{
    // A double beyond the money range comes back when a change divides it, and gives nothing when none
    // does.
    using Montante = std::variant<ValorMonetario, double>;
    // 2,0e15 is past the money range, but the 01/08/1993 change divides it by 1 000 to two
    // trillion, which fits.
    EXPECT_EQ(ConverteMoeda(data(1993, 7, 1), data(1993, 8, 1), Montante(2.0e15)),
              reais("2.000.000.000.000,00"));
    // With no change in 1995 the amount never comes into range, and the result is std::nullopt
    // rather than a money value.
    EXPECT_EQ(ConverteMoeda(data(1995, 1, 1), data(1996, 1, 1), Montante(2.0e15)), std::nullopt);
    // 1,0e30 divided once by 1 000 at 01/11/1942 is still 1,0e27, so nothing comes back.
    EXPECT_EQ(ConverteMoeda(data(1942, 1, 1), data(1942, 12, 1), Montante(1.0e30)), std::nullopt);
    // The largest amount still rounds to cents inside the range.
    EXPECT_EQ(ConverteMoeda(data(1995, 1, 1), data(1996, 1, 1),
                            ValorMonetario::fromRaw(std::numeric_limits<std::int64_t>::max())),
              reais("922.337.203.685.477,58"));
}

TEST(UltimoDiaMes, GivesTheMonthsLastDayAtMidnight)
{
    struct Caso {
        DataHora data;
        DataHora esperado;
    };
    // A date carrying 15 hours; the expected last day drops the time to midnight.
    const DataHora comHora = DataHora::fromDate(std::chrono::year{2012} / 5 / 15, std::chrono::hours{15});
    // 1900 is not a leap year, being a century not divisible by 400, while 2000 is. 30/04 maps to
    // itself, and 12/9999 shows the last month the dates reach still works.
    for (const Caso& c :
         {Caso{data(2012, 5, 15), data(2012, 5, 31)}, Caso{data(2012, 2, 3), data(2012, 2, 29)},
          Caso{data(1900, 2, 1), data(1900, 2, 28)}, Caso{data(2000, 2, 10), data(2000, 2, 29)},
          Caso{data(2014, 4, 30), data(2014, 4, 30)}, Caso{data(9999, 12, 1), data(9999, 12, 31)},
          Caso{comHora, data(2012, 5, 31)}}) {
        EXPECT_EQ(UltimoDiaMes(c.data), c.esperado);
    }
}

TEST(ValorSolto, ReadsNumbersAndDatesByKind)
{
    // Text is parsed with the Brazilian separators: a dot for thousands and a comma for decimals.
    EXPECT_EQ(ValorSolto("1.234,56").asNumber(kBr), 1234.56);
    EXPECT_EQ(ValorSolto(reais("7,5")).asNumber(kBr), 7.5);
    EXPECT_EQ(ValorSolto(3).asNumber(kBr), 3.0);
    // A date is not turned into a number. NaN, infinity, an empty ValorSolto and empty text give
    // no number either.
    EXPECT_FALSE(ValorSolto(data(2014, 1, 1)).asNumber(kBr));
    EXPECT_FALSE(ValorSolto(std::numeric_limits<double>::quiet_NaN()).asNumber(kBr));
    EXPECT_FALSE(ValorSolto(std::numeric_limits<double>::infinity()).asNumber(kBr));
    EXPECT_FALSE(ValorSolto().asNumber(kBr));
    EXPECT_FALSE(ValorSolto("").asNumber(kBr));

    // Money from text is exact to the ten-thousandth; out of range it says so.
    EXPECT_EQ(ValorSolto("0,1").asMoney(kBr), reais("0,10"));
    // A double converts to money too, 0.1 becoming 0,10.
    EXPECT_EQ(ValorSolto(0.1).asMoney(kBr), reais("0,10"));
    EXPECT_FALSE(ValorSolto("abc").asMoney(kBr));
    // A failed money read tells text that is no number (naoNumero) apart from a number beyond the
    // range (foraDaFaixa). The range check covers text and doubles alike.
    EXPECT_TRUE(ValorSolto("abc").asMoney(kBr).naoNumero());
    EXPECT_TRUE(ValorSolto(data(2014, 1, 1)).asMoney(kBr).naoNumero());
    EXPECT_TRUE(ValorSolto("1E+20").asMoney(kBr).foraDaFaixa());
    EXPECT_TRUE(ValorSolto(1e20).asMoney(kBr).foraDaFaixa());

    EXPECT_EQ(ValorSolto("15/03/2012").asDate(kBr), data(2012, 3, 15));
    EXPECT_EQ(ValorSolto(data(2012, 3, 15)).asDate(kBr), data(2012, 3, 15));
    // A number is not read as a date serial, so 41000 gives no date. 31/04 gives none because
    // April has no such day.
    EXPECT_FALSE(ValorSolto(41000).asDate(kBr));
    EXPECT_FALSE(ValorSolto("31/04/2012").asDate(kBr));
    // The normaliser would make "1//1//2001" of it; the date read stays.
    EXPECT_EQ(ValorSolto("1/1/2001").asNormalisedDate(kBr), data(2001, 1, 1));
    EXPECT_EQ(ValorSolto("15/03/2012").asNormalisedDate(kBr), data(2012, 3, 15));
    // Six digits with no separators are not taken as a date.
    EXPECT_FALSE(ValorSolto("150312").asNormalisedDate(kBr));
}

}  // namespace
}  // namespace zev
