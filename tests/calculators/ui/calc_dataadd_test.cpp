// The date-addition window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_DataAdd.h"

#include "calculators/ui/support/JanelaTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace zev {
namespace {

using teste::tecla;

// Fixture over teste::JanelaTeste for the date-addition window, with helpers that reach each
// control as the user would and leave it by Tab.
class JanelaDataAdd : public teste::JanelaTeste<Calc_DataAdd> {
  protected:
    // The focus moved to the control by Tab, as the user reaches it.
    void foca(QWidget* controle)
    {
        // TabFocusReason makes the control react as if reached by Tab. This matters because the
        // date box selects its text on that kind of focus.
        controle->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        foca(caixa);
        // selectAll and Delete clear the box before typing, and the Tab that follows leaves it,
        // which is when the window recomputes.
        caixa->selectAll();
        QTest::keyClick(caixa, Qt::Key_Delete);
        QTest::keyClicks(caixa, texto);
        tecla(Qt::Key_Tab);
    }

    // The user picks the item with the arrow keys, from no item chosen, and stays in the list.
    void escolhe(QComboBox* lista, int indice)
    {
        foca(lista);
        // From index −1, each Down raises the index by one until the wanted item is current, and
        // Up handles a list already past it. The list keeps the focus, so no recomputation happens
        // yet.
        while (lista->currentIndex() < indice)
            QTest::keyClick(lista, Qt::Key_Down);
        while (lista->currentIndex() > indice)
            QTest::keyClick(lista, Qt::Key_Up);
        QCoreApplication::processEvents();
    }

    void escolheESai(QComboBox* lista, int indice)
    {
        escolhe(lista, indice);
        tecla(Qt::Key_Tab);
    }

    // The whole input, each control left in turn.
    void preenche(const QString& data, int calculo, int intervalo, const QString& quantidade)
    {
        // Fills date, operation, interval and quantity in tab order, leaving each control, so the
        // last leave computes the result.
        digitaESai(janela->Data, data);
        escolheESai(janela->CboCalculo, calculo);
        escolheESai(janela->CboIntervalo, intervalo);
        digitaESai(janela->Quantidade, quantidade);
    }
};

TEST_F(JanelaDataAdd, OpensEmptyWithBothListsFilledAndNothingChosen)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_DataAdd"));
    EXPECT_EQ(QApplication::focusWidget(), janela->Data);
    EXPECT_EQ(janela->Data->text(), QString());
    EXPECT_EQ(janela->Quantidade->text(), QString());
    EXPECT_EQ(janela->Resultado->caption(), QString());
    EXPECT_EQ(janela->Data->limiteDigitacao(), 10);
    EXPECT_EQ(janela->Quantidade->limiteDigitacao(), 7);
    // Neither list can be typed into, and both open with no current item (−1).
    EXPECT_FALSE(janela->CboCalculo->isEditable());
    EXPECT_FALSE(janela->CboIntervalo->isEditable());
    QStringList calculo, intervalo;
    for (int i = 0; i < janela->CboCalculo->count(); ++i)
        calculo.append(janela->CboCalculo->itemText(i));
    for (int i = 0; i < janela->CboIntervalo->count(); ++i)
        intervalo.append(janela->CboIntervalo->itemText(i));
    // Tests pick items by index, so order matters: Adição is 0 and Subtração 1; Dias is 0 through
    // Segundos at 6.
    EXPECT_EQ(calculo, (QStringList{"Adição", "Subtração"}));
    EXPECT_EQ(intervalo, (QStringList{"Dias", "Semanas", "Meses", "Anos", "Horas", "Minutos", "Segundos"}));
    EXPECT_EQ(janela->CboCalculo->currentIndex(), -1);
    EXPECT_EQ(janela->CboIntervalo->currentIndex(), -1);
    QStringList legendas;
    for (const Painel3D* p : janela->findChildren<Painel3D*>())
        legendas.append(p->caption());
    for (const char* legenda : {"Data (dd/mm/aaaa)  ", "Operação a ser efetuada  ",
                                "Intervalo de Tempo desejado  ", "Quantidade  ", "Resultado  "})
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
}

TEST_F(JanelaDataAdd, TheDateSelectsItsTextOnTheFocusTheQuantityDoesNot)
{
    digitaESai(janela->Data, "01/01/2024");
    digitaESai(janela->Quantidade, "12");
    // Focused by Tab, the date box shows its text selected, while the quantity box shows no
    // selection.
    foca(janela->Data);
    EXPECT_EQ(janela->Data->selectedText(), QStringLiteral("01/01/2024"));
    foca(janela->Quantidade);
    EXPECT_EQ(janela->Quantidade->selectedText(), QString());
    EXPECT_FALSE(janela->Quantidade->hasSelectedText());
}

// One quantity case: its name also names the test, then the text typed, the text shown after
// leaving and the expected result caption.
struct CasoQuantidade {
    const char* nome;
    QString digitado;
    QString mostrado;
    QString resultado;
};

// Lets gtest print a case by its name alone.
void PrintTo(const CasoQuantidade& c, std::ostream* os)
{
    *os << c.nome;
}

class SaidaQuantidade : public JanelaDataAdd, public testing::WithParamInterface<CasoQuantidade> {};

// 01/01/2024 plus the quantity in days, once the quantity box is left.
TEST_P(SaidaQuantidade, ReformatsTheQuantityAndRecomputes)
{
    // Indices 0 and 0 choose Adição and Dias, so each case adds its quantity in days to
    // 01/01/2024.
    preenche("01/01/2024", 0, 0, GetParam().digitado);
    EXPECT_EQ(janela->Quantidade->text(), GetParam().mostrado);
    EXPECT_EQ(janela->Resultado->caption(), GetParam().resultado);
}

// 0 empties both box and result, −5 loses its sign and gives 06/01/2024, and 2,7 is cut to 2,
// giving 03/01/2024. Text stays in the box with no result, and 9999999 days falls outside the
// supported dates, so the result stays empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaidaQuantidade,
    testing::Values(CasoQuantidade{"zero_esvazia", "0", "", ""},
                    CasoQuantidade{"negativo_perde_o_sinal", "-5", "5", "06/01/2024"},
                    CasoQuantidade{"decimais_cortados", "2,7", "2", "03/01/2024"},
                    CasoQuantidade{"texto_fica", "dez", "dez", ""},
                    CasoQuantidade{"fora_das_datas_suportadas", "9999999", "9999999", ""}),
    [](const testing::TestParamInfo<CasoQuantidade>& caso) { return std::string(caso.param.nome); });

TEST_F(JanelaDataAdd, EachLeaveRecomputesAndTheDateIsNormalised)
{
    // 310124 becomes 31/01/2024. One month later (index 2) gives 29/02/2024, the last day of
    // February in the leap year 2024, since 31/02 does not exist.
    preenche("310124", 0, 2, "1");
    EXPECT_EQ(janela->Data->text(), QStringLiteral("31/01/2024"));
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("29/02/2024"));

    // Two months gives 31/03/2024, counted from 31/01 and not from the shortened 29/02.
    digitaESai(janela->Quantidade, "2");
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("31/03/2024"));

    // The two-digit year 24 expands to 2024, and 01/01 plus two months is 01/03/2024.
    digitaESai(janela->Data, "01/01/24");
    EXPECT_EQ(janela->Data->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("01/03/2024"));

    // 30/02/2024 is no date, so the result empties, still without a message.
    digitaESai(janela->Data, "30/02/2024");
    EXPECT_EQ(janela->Resultado->caption(), QString());
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(JanelaDataAdd, ChoosingAnItemComputesOnlyWhenTheListIsLeft)
{
    // Five hours (index 4) shows date and time, 01/01/2024 05:00:00, whereas results in days show
    // the date alone.
    preenche("01/01/2024", 0, 4, "5");
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("01/01/2024 05:00:00"));

    // Picking Dias while staying in the list leaves the hourly result in place. Only the Tab out
    // of the list recomputes it, giving 06/01/2024.
    escolhe(janela->CboIntervalo, 0);
    EXPECT_EQ(janela->CboIntervalo->currentText(), QStringLiteral("Dias"));
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("01/01/2024 05:00:00"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("06/01/2024"));

    // Subtração (index 1) takes the 5 days off instead, giving 27/12/2023.
    escolheESai(janela->CboCalculo, 1);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("27/12/2023"));
}

}  // namespace
}  // namespace zev
