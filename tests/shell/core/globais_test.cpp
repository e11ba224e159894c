// The program-wide values start-up fills, and the paths built from them.
#include "platform/core/Arquivos.h"
#include "shell/core/Globais.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zev {
namespace {

// preencheNomesMeses fills the global NomesMeses, and the whole array is compared against 13
// entries, so index 1 is January and index 12 is December, and a month number indexes it directly.
TEST(Globais, MonthNames)
{
    preencheNomesMeses();
    const std::array<QString, 13> expected = {QString(),
                                              QStringLiteral("Janeiro"),
                                              QStringLiteral("Fevereiro"),
                                              QStringLiteral("Março"),
                                              QStringLiteral("Abril"),
                                              QStringLiteral("Maio"),
                                              QStringLiteral("Junho"),
                                              QStringLiteral("Julho"),
                                              QStringLiteral("Agosto"),
                                              QStringLiteral("Setembro"),
                                              QStringLiteral("Outubro"),
                                              QStringLiteral("Novembro"),
                                              QStringLiteral("Dezembro")};
    EXPECT_EQ(NomesMeses, expected);
    // Slot 0 is no month at all and stays empty, which keeps month numbers and indices equal.
    EXPECT_TRUE(NomesMeses[0].isEmpty());
}

TEST(Globais, PathsJoinWithASlash)
{
    // caminhoEm puts exactly one slash between folder and file name, because neither folder given
    // here ends in a slash.
    EXPECT_EQ(caminhoEm(QStringLiteral("/opt/zev"), QStringLiteral("LOGON32.MDB")),
              QStringLiteral("/opt/zev/LOGON32.MDB"));
    EXPECT_EQ(caminhoEm(QStringLiteral("/dados"), QStringLiteral("IND0016.MDB")),
              QStringLiteral("/dados/IND0016.MDB"));
}

}  // namespace
}  // namespace zev
