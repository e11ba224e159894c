/*
 * Prints a case by its name, and checks that a named box of a window, once typed into and left
 * through the given callback, shows the case's expected text.
 */
#include "calculators/ui/support/JanelaTeste.h"

#include <QWidget>

namespace zev::teste {

void PrintTo(const CasoSaida& c, std::ostream* os)
{
    *os << c.nome;
}

std::string nomeDoCaso(const testing::TestParamInfo<CasoSaida>& info)
{
    return info.param.nome;
}

CaixaTexto* verificaSaida(QWidget& janela, const CasoSaida& caso, const DigitaESai& digitaESai)
{
    // Found by object name: the case's box name must match the box's objectName exactly.
    auto* caixa = janela.findChild<CaixaTexto*>(QString::fromLatin1(caso.caixa));
    if (!caixa) {
        ADD_FAILURE() << "no box " << caso.caixa;
        return nullptr;
    }
    digitaESai(caixa, caso.digitado);
    EXPECT_EQ(caixa->text(), caso.mostrado);
    return caixa;
}

}  // namespace zev::teste
