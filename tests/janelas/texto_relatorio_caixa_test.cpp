// A report text in a result text box: one row per line, blank lines kept, and read back to the
// character with its CR LF line ends.
#include "janelas/JanelaCalculadora.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace zev {
namespace {

TEST(TextoRelatorioNaCaixa, ShowsOneRowPerLineAndReadsBackTheSameText)
{
    QPlainTextEdit caixa;
    const QString relatorio = QStringLiteral(" Título...: R$      1.000,00\r\n\r\n |  01/03  |\r\n");
    JanelaCalculadora::mostraTextoRelatorio(&caixa, relatorio);
    ASSERT_EQ(caixa.blockCount(), 4);  // three lines and the empty row after the last line end
    EXPECT_EQ(caixa.document()->findBlockByNumber(0).text(), QStringLiteral(" Título...: R$      1.000,00"));
    EXPECT_EQ(caixa.document()->findBlockByNumber(1).text(), QString());
    EXPECT_EQ(JanelaCalculadora::textoRelatorio(&caixa), relatorio);

    JanelaCalculadora::mostraTextoRelatorio(&caixa, QString());
    EXPECT_EQ(JanelaCalculadora::textoRelatorio(&caixa), QString());
}

}  // namespace
}  // namespace zev
