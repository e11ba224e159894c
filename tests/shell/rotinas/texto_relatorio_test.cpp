/*
 * Checks that alinhaDireita pads a report value with leading blanks up to the width, and that a
 * value already at or past the width comes back whole, so a long amount is never cut.
 */
#include "shell/rotinas/TextoRelatorio.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

TEST(TextoRelatorio, AlinhaDireitaPadsShortValuesAndKeepsLongOnesWhole)
{
    struct Caso {
        const char* valor;
        int largura;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1.234,56", 14, "      1.234,56"},
        {"", 3, "   "},
        {"99.999.999,99", 13, "99.999.999,99"},            // exactly the width
        {"999.999.999.999,99", 14, "999.999.999.999,99"},  // longer: whole, never its last 14 characters
    };
    for (const Caso& c : casos)
        EXPECT_EQ(alinhaDireita(QString::fromUtf8(c.valor), c.largura), QString::fromUtf8(c.esperado))
            << c.valor;
}

}  // namespace
}  // namespace zev
