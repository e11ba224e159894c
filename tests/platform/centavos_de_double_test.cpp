// Money from a figure worked out in floating point, rounded to cents as the two-decimal display mask
// shows it, and the checked arithmetic that gives nothing instead of throwing.
#include "platform/core/Numeros.h"
#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace zev {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct CasoCentavos {
    const char* name;
    double value;
    std::optional<std::int64_t> raw;  // nothing: outside the money range
};

void PrintTo(const CasoCentavos& c, std::ostream* os)
{
    *os << c.name;
}

class CentavosDeDouble : public testing::TestWithParam<CasoCentavos> {};

// Each row also goes through the mask and back (format with "##,#0.00", read as money): the cents
// agree with what the display shows, whatever the regional settings the text would be written in.
TEST_P(CentavosDeDouble, RoundsHalfAwayFromZeroAsTheTwoDecimalMask)
{
    const CasoCentavos& c = GetParam();
    const std::optional<ValorMonetario> cents = ValorMonetario::tryCentsFromDouble(c.value);
    ASSERT_EQ(cents.has_value(), c.raw.has_value());
    if (cents) {
        EXPECT_EQ(cents->raw(), *c.raw);
    }

    const ConfiguracaoRegional brasil = ConfiguracaoRegional::brasil();
    const std::optional<ValorMonetario> pelaMascara =
        std::isfinite(c.value)
            ? readMoney(formatMask(c.value, QStringLiteral("##,#0.00"), brasil), brasil).opcional()
            : std::nullopt;
    EXPECT_EQ(cents, pelaMascara);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CentavosDeDouble,
    testing::Values(CasoCentavos{"zero", 0.0, 0}, CasoCentavos{"zero_negativo", -0.0, 0},
                    CasoCentavos{"inteiro", 1030.2, 10302000},
                    // 2,345 and 1,005 are stored a little below; their decimal forms end in 5 and go up.
                    CasoCentavos{"meio_centavo", 2.345, 23500},
                    CasoCentavos{"meio_centavo_negativo", -2.345, -23500},
                    CasoCentavos{"meio_centavo_abaixo_no_binario", 1.005, 10100},
                    CasoCentavos{"meio_centavo_exato", 0.125, 1300},
                    CasoCentavos{"meio_centavo_exato_negativo", -0.125, -1300},
                    CasoCentavos{"so_meio_centavo", 0.005, 100},
                    CasoCentavos{"so_meio_centavo_negativo", -0.005, -100},
                    CasoCentavos{"abaixo_de_meio_centavo", 0.0049999, 0},
                    CasoCentavos{"abaixo_de_meio_centavo_negativo", -0.0049999, 0},
                    CasoCentavos{"sobe_a_casa_inteira", 99999999.995, 1000000000000},
                    CasoCentavos{"minusculo", 1e-300, 0},
                    // At the top of the range the 15 significant digits are all whole reais.
                    CasoCentavos{"borda_da_faixa", 922337203685477.25, 9223372036854770000},
                    CasoCentavos{"borda_da_faixa_negativa", -922337203685477.25, -9223372036854770000},
                    CasoCentavos{"alem_da_faixa", 922337203685477.5, std::nullopt},
                    CasoCentavos{"alem_da_faixa_negativa", -922337203685477.5, std::nullopt},
                    CasoCentavos{"muito_alem", 1e15, std::nullopt},
                    CasoCentavos{"infinito", std::numeric_limits<double>::infinity(), std::nullopt},
                    CasoCentavos{"nan", std::nan(""), std::nullopt}),
    [](const testing::TestParamInfo<CasoCentavos>& caso) { return caso.param.name; });

// Money already in the fixed-point type, rounded to cents: the same cents as the two-decimal mask shows,
// up to both ends of the range.
TEST(CentavosDeValor, RoundHalfAwayFromZeroAsTheTwoDecimalMask)
{
    const struct {
        std::int64_t raw;
        std::int64_t esperado;
    } casos[] = {
        {0, 0},
        {23450, 23500},    // 2,345
        {-23450, -23500},  // -2,345
        {23449, 23400},
        {-23449, -23400},
        {50, 100},  // 0,005
        {-50, -100},
        {49, 0},
        {-49, 0},
        {99950, 100000},  // 9,995
        {kMax, kMax - 7},
        {kMin, kMin + 8},
        {kMax - 57, kMax - 7},  // ...,5750 up to ...,58
        {kMin + 58, kMin + 8},
    };
    const ConfiguracaoRegional brasil = ConfiguracaoRegional::brasil();
    for (const auto& c : casos) {
        const ValorMonetario valor = ValorMonetario::fromRaw(c.raw);
        EXPECT_EQ(valor.roundedToCents(CentsRounding::HalfAwayFromZero).raw(), c.esperado) << c.raw;
        EXPECT_EQ(valor.roundedToCents(CentsRounding::HalfAwayFromZero),
                  readMoney(formatMask(valor, QStringLiteral("##,#0.00"), brasil), brasil))
            << c.raw;
    }
}

// The fraction of a cent dropped: the four-decimal mask's text without its last two digits.
TEST(CentavosDeValor, TowardZeroDropsTheFractionOfACent)
{
    const struct {
        std::int64_t raw;
        std::int64_t esperado;
    } casos[] = {
        {0, 0},   {23499, 23400}, {-23499, -23400}, {23450, 23400},   {-23450, -23400}, {99, 0},
        {-99, 0}, {100, 100},     {-100, -100},     {kMax, kMax - 7}, {kMin, kMin + 8},
    };
    const ConfiguracaoRegional brasil = ConfiguracaoRegional::brasil();
    for (const auto& c : casos) {
        const ValorMonetario valor = ValorMonetario::fromRaw(c.raw);
        EXPECT_EQ(valor.roundedToCents(CentsRounding::TowardZero).raw(), c.esperado) << c.raw;
        QString texto = formatMask(valor, QStringLiteral("##,#0.0000"), brasil);
        texto.chop(2);
        EXPECT_EQ(valor.roundedToCents(CentsRounding::TowardZero), readMoney(texto, brasil)) << c.raw;
    }
}

// A half cent goes towards plus infinity.
TEST(CentavosDeValor, HalfUpRoundsAHalfCentTowardsPlusInfinity)
{
    const struct {
        std::int64_t raw;
        std::int64_t esperado;
    } casos[] = {
        {0, 0},    {23450, 23500}, {-23450, -23400}, {-23451, -23500}, {49, 0},
        {50, 100}, {-50, 0},       {-51, -100},      {kMax, kMax - 7}, {kMin, kMin + 8},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorMonetario::fromRaw(c.raw).roundedToCents(CentsRounding::HalfUp).raw(), c.esperado)
            << c.raw;
}

TEST(ValorMonetarioSemExcecao, GivesNothingWhereTheOperatorsThrow)
{
    const auto valor = [](std::int64_t raw) { return ValorMonetario::fromRaw(raw); };
    EXPECT_EQ(valor(kMax - 1).tryAdd(valor(1)), valor(kMax));
    EXPECT_EQ(valor(kMax).tryAdd(valor(1)), std::nullopt);
    EXPECT_EQ(valor(kMin).tryAdd(valor(-1)), std::nullopt);
    EXPECT_EQ(valor(kMin).tryAdd(valor(kMax)), valor(-1));
    EXPECT_EQ(valor(kMin + 1).trySubtract(valor(1)), valor(kMin));
    EXPECT_EQ(valor(kMin).trySubtract(valor(1)), std::nullopt);
    EXPECT_EQ(valor(-1).trySubtract(valor(kMax)), valor(kMin));
    EXPECT_EQ(valor(0).trySubtract(valor(kMin)), std::nullopt);
    EXPECT_EQ(valor(kMax).tryNegate(), valor(kMin + 1));
    EXPECT_EQ(valor(kMin).tryNegate(), std::nullopt);
    EXPECT_EQ(valor(-23500).tryNegate(), valor(23500));
    EXPECT_EQ(valor(kMax / 2).tryMultiply(2), valor(kMax - 1));
    EXPECT_EQ(valor(kMax / 2 + 1).tryMultiply(2), std::nullopt);
    EXPECT_EQ(valor(kMin / 2).tryMultiply(2), valor(kMin));
    EXPECT_EQ(valor(kMin / 2 - 1).tryMultiply(2), std::nullopt);
    EXPECT_EQ(valor(kMin).tryMultiply(-1), std::nullopt);
    EXPECT_EQ(valor(23500).tryMultiply(-3), valor(-70500));
    EXPECT_EQ(valor(kMax).tryMultiply(0), valor(0));
}

}  // namespace
}  // namespace zev
