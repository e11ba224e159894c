// The annuity solver window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_Financ.h"

#include "calculators/ui/support/JanelaTeste.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/RotuloClicavel.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace zev {
namespace {

const QColor kBranco(255, 255, 255);
const QColor kVerde(0, 255, 0);

class JanelaFinanc : public teste::JanelaTeste<Calc_Financ> {
  protected:
    // Every message whole, besides its text.
    void registra(const Mensagem& m) override
    {
        // The base keeps the text in `mensagens`; `mostradas` also keeps title, icon and the
        // yes/no flag for RecusaNaJanela.
        JanelaTeste::registra(m);
        mostradas.append(m);
    }

    // Events are processed after each click, so the focus move and the rebuilt layout are in place
    // before any assertion.
    void clica(QWidget* controle)
    {
        QTest::mouseClick(controle, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Same order as rotulos() and the option list, so index i names one quantity in all three.
    QList<CaixaTexto*> caixas() const
    {
        return {janela->iTaxa, janela->iMeses, janela->iParcela, janela->iValorPresente};
    }
    QList<RotuloClicavel*> rotulos() const
    {
        return {janela->Label1, janela->Label2, janela->Label3, janela->Label4};
    }

    QList<Mensagem> mostradas;
};

TEST_F(JanelaFinanc, OpensWithoutAnOptionShowingTheChoicesAndTheRowCaptionsOnly)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_Financ"));
    // Sizes and rectangles are given in twips and converted, so they hold whatever the screen's
    // resolution.
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    // Captions are compared exactly as the window sets them.
    EXPECT_EQ(janela->SSPanel3->caption(), QStringLiteral("Oções de Cálculo"));
    EXPECT_EQ(janela->SSPanel1->caption(), QStringLiteral("Informações Necessárias"));
    EXPECT_EQ(janela->SSPanel30->geometry(), twipsRect(1920, 2100, 7515, 1425));
    const QStringList legendas{"Quero saber a verdadeira Taxa de Juros que está sendo cobrada",
                               "Quero descobrir em quantas Vezes será o meu financiamento",
                               "Quero descobrir qual será o valor das Parcelas",
                               "Quero descobrir qual é o Valor à vista ou valor real financiado"};
    for (int i = 0; i < 4; ++i) {
        RotuloClicavel* rotulo = rotulos()[i];
        EXPECT_EQ(rotulo->text(), legendas[i]);
        EXPECT_EQ(rotulo->parentWidget(), janela->SSPanel30);
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), kBranco);
        EXPECT_EQ(rotulo->palette().color(QPalette::Window), QColor(64, 64, 64));
        EXPECT_TRUE(rotulo->isVisible());
    }
    for (QRadioButton* opcao :
         {janela->Calc_Taxa, janela->Calc_Tempo, janela->Calc_Parcela, janela->Calc_ValorPresente}) {
        EXPECT_FALSE(opcao->isChecked()) << opcao->objectName().toStdString();
        EXPECT_EQ(opcao->parentWidget(), janela->SSPanel30);
    }
    // A row's caption panel and unit panel share one top; the four tops step by 480 twips (4230,
    // 4710, 5190, 5670).
    struct Linha {
        const char *legenda, *texto, *unidade, *textoUnidade;
        int top;
    };
    for (const Linha& l : {Linha{"prTaxa", "Taxa Mensal  ", "plTaxa", "%", 4230},
                           Linha{"prMeses", "Número de Parcelas  ", "plMeses", "meses", 4710},
                           Linha{"prParcela", "Valor da Parcela  ", "plParcela", "R$", 5190},
                           Linha{"prValorPresente", "Valor Total  ", "plValorPresente", "R$", 5670}}) {
        auto* legenda = janela->findChild<Painel3D*>(QString::fromLatin1(l.legenda));
        auto* unidade = janela->findChild<Painel3D*>(QString::fromLatin1(l.unidade));
        ASSERT_TRUE(legenda && unidade) << l.legenda;
        EXPECT_EQ(legenda->caption(), QString::fromUtf8(l.texto));
        EXPECT_EQ(legenda->geometry(), twipsRect(1920, l.top, 3345, 420));
        EXPECT_EQ(unidade->caption(), QString::fromUtf8(l.textoUnidade));
        EXPECT_EQ(unidade->geometry(), twipsRect(7350, l.top, 2085, 420));
        EXPECT_TRUE(legenda->isVisible() && unidade->isVisible());
    }
    // Before a choice every box is hidden and empty, and all are right-aligned for figures.
    for (CaixaTexto* caixa : caixas()) {
        EXPECT_FALSE(caixa->isVisible()) << caixa->objectName().toStdString();
        EXPECT_TRUE(caixa->text().isEmpty());
        EXPECT_EQ(caixa->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    EXPECT_EQ(janela->iTaxa->limiteDigitacao(), 10);
    EXPECT_EQ(janela->iMeses->limiteDigitacao(), 3);
    EXPECT_EQ(janela->iParcela->limiteDigitacao(), 14);
    EXPECT_EQ(janela->iValorPresente->limiteDigitacao(), 14);
    EXPECT_FALSE(janela->Resultado->isVisible());
    // Resultado is hidden but already holds "?", the caption each new choice shows.
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("?"));
    EXPECT_EQ(janela->Calcula->geometry(), twipsRect(3630, 6900, 1260, 930));
    EXPECT_EQ(janela->Calcula->text(), QStringLiteral("Calcular"));
    EXPECT_EQ(janela->BT_Imprime->geometry(), twipsRect(5010, 6900, 1260, 930));
    EXPECT_EQ(janela->BT_Abandona->geometry(), twipsRect(6390, 6900, 1260, 930));
    // The first option takes the focus when the window opens.
    EXPECT_EQ(QApplication::focusWidget(), janela->Calc_Taxa);
}

struct CasoOpcao {
    const char* nome;
    int indice;       // 0 to 3: Calc_Taxa, Calc_Tempo, Calc_Parcela, Calc_ValorPresente
    bool peloRotulo;  // chosen by a click on its label
    // Equal to the sought row's top from the Linha table, so Resultado sits in that row in place
    // of the hidden box.
    int topo;         // top of Resultado
    // The first given box: iMeses when the rate is sought, iTaxa otherwise.
    const char* foco;
};

void PrintTo(const CasoOpcao& c, std::ostream* os)
{
    *os << c.nome;
}

class EscolhaDaOpcao : public JanelaFinanc, public testing::WithParamInterface<CasoOpcao> {};

TEST_P(EscolhaDaOpcao, PutsResultadoInTheSoughtRow)
{
    const CasoOpcao& c = GetParam();
    const QList<QRadioButton*> opcoes{janela->Calc_Taxa, janela->Calc_Tempo, janela->Calc_Parcela,
                                      janela->Calc_ValorPresente};
    // From another option, so that the layout is rebuilt, not just built.
    clica(c.indice == 3 ? janela->Label1 : janela->Label4);
    // The cast gives both branches one type; label and radio button must choose alike.
    clica(c.peloRotulo ? static_cast<QWidget*>(rotulos()[c.indice]) : opcoes[c.indice]);

    EXPECT_TRUE(opcoes[c.indice]->isChecked());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rotulos()[i]->palette().color(QPalette::WindowText), i == c.indice ? kVerde : kBranco) << i;
        // Only the sought quantity's box is hidden; the other three stay visible.
        EXPECT_EQ(caixas()[i]->isVisible(), i != c.indice) << i;
    }
    EXPECT_TRUE(janela->Resultado->isVisible());
    EXPECT_EQ(janela->Resultado->geometry(), twipsRect(5340, c.topo, 1905, 420));
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("?"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
    EXPECT_TRUE(mensagens.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, EscolhaDaOpcao,
                         testing::Values(CasoOpcao{"taxa", 0, false, 4230, "iMeses"},
                                         CasoOpcao{"taxa_pelo_rotulo", 0, true, 4230, "iMeses"},
                                         CasoOpcao{"tempo", 1, false, 4710, "iTaxa"},
                                         CasoOpcao{"tempo_pelo_rotulo", 1, true, 4710, "iTaxa"},
                                         CasoOpcao{"parcela", 2, false, 5190, "iTaxa"},
                                         CasoOpcao{"parcela_pelo_rotulo", 2, true, 5190, "iTaxa"},
                                         CasoOpcao{"valor_presente", 3, false, 5670, "iTaxa"},
                                         CasoOpcao{"valor_presente_pelo_rotulo", 3, true, 5670, "iTaxa"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The options are one group: Tab and Enter visit only the chosen one, the arrow keys move between
// them. (Before a choice the first option is the stop: the table of every window walks that order.)
TEST_F(JanelaFinanc, EnterWalksTheFocusOrderPastTheSoughtBox)
{
    clica(janela->Calc_Parcela);
    // TabFocusReason makes the focus arrive as if by Tab, which is how the Enter walk starts from
    // the options.
    janela->Calc_Parcela->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // iParcela is hidden and not in the walk; after "Sair" it wraps back to the chosen option
    // only, not to the other three.
    const QList<QWidget*> ordem{janela->iTaxa,       janela->iMeses,     janela->iValorPresente,
                                janela->Calcula,     janela->BT_Imprime, janela->BT_Abandona,
                                janela->Calc_Parcela};
    teste::verificaOrdemEnter(ordem);
    EXPECT_TRUE(janela->Calc_Parcela->isChecked());  // walking over the options chooses none
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(mensagens.isEmpty());

    // Down from Calc_Parcela chooses the next option, which hides iValorPresente and moves the
    // focus to iTaxa, as a click would.
    teste::tecla(Qt::Key_Down);
    EXPECT_TRUE(janela->Calc_ValorPresente->isChecked());
    EXPECT_FALSE(janela->iValorPresente->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), janela->iTaxa);
}

TEST_F(JanelaFinanc, LeavingABoxReformatsItAndComputesNothing)
{
    clica(janela->Calc_ValorPresente);
    // The rate is shown with four decimals: 1,5 becomes 1,5000.
    teste::preencheESai(janela->iTaxa, "1,5");
    // The count is cut, not rounded: 12,7 becomes 12, not 13.
    teste::preencheESai(janela->iMeses, "12,7");
    // The sign is dropped and two decimals added: -100 becomes 100,00.
    teste::preencheESai(janela->iParcela, "-100");
    EXPECT_EQ(janela->iTaxa->text(), QStringLiteral("1,5000"));
    EXPECT_EQ(janela->iMeses->text(), QStringLiteral("12"));
    EXPECT_EQ(janela->iParcela->text(), QStringLiteral("100,00"));
    // Leaving boxes only reformats them; Resultado keeps "?" until "Calcular".
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("?"));
    // Text that is not a number is left as typed, and no message is shown on leaving.
    teste::preencheESai(janela->iTaxa, "abc");
    EXPECT_EQ(janela->iTaxa->text(), QStringLiteral("abc"));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(JanelaFinanc, CalcularWithoutAnOptionDoesNothing)
{
    // No option is chosen, so "Calcular" changes nothing and shows no message.
    clica(janela->Calcula);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_FALSE(janela->Resultado->isVisible());
    for (CaixaTexto* caixa : caixas())
        EXPECT_FALSE(caixa->isVisible());
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(JanelaFinanc, SolvesAndKeepsTheResultUntilTheNextCalcular)
{
    clica(janela->Calc_Parcela);
    teste::preencheESai(janela->iTaxa, "1");
    // R$ 1.000,00 at 1% over 12 months gives 88,85; at 0% it becomes 1000 / 12 = 83,33.
    teste::preencheESai(janela->iMeses, "12");
    teste::preencheESai(janela->iValorPresente, "1000");
    clica(janela->Calcula);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("88,85"));

    // A changed given value leaves the old result shown until "Calcular" is pressed again.
    teste::preencheESai(janela->iTaxa, "0");
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("88,85"));
    clica(janela->Calcula);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("83,33"));

    // Another sought quantity: "?" again, and each box shows what it last held.
    clica(janela->Label1);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("?"));
    EXPECT_FALSE(janela->iTaxa->isVisible());
    EXPECT_TRUE(janela->iParcela->isVisible());
    // iParcela was never filled, so it reappears empty.
    EXPECT_EQ(janela->iParcela->text(), QString());
    clica(janela->Label3);
    EXPECT_TRUE(janela->iTaxa->isVisible());
    // iTaxa reappears with the 0,0000 it held when hidden.
    EXPECT_EQ(janela->iTaxa->text(), QStringLiteral("0,0000"));
    EXPECT_TRUE(mensagens.isEmpty());
}

// A label takes no focus: choosing by it the quantity whose box holds the focus hides that box, which
// is left (reformatted) as the focus moves on to the first given box.
TEST_F(JanelaFinanc, ALabelHidingTheBoxBeingTypedInLeavesItReformatted)
{
    clica(janela->Label2);
    janela->iTaxa->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The "2" is typed but the box is not yet left.
    QTest::keyClicks(janela->iTaxa, "2");
    clica(janela->Label1);
    EXPECT_FALSE(janela->iTaxa->isVisible());
    // The leave is queued behind the click's own events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela->iTaxa->text() == QStringLiteral("2,0000"); }))
        << janela->iTaxa->text().toStdString();
    // The focus goes to the first given box once the rate is sought.
    EXPECT_EQ(QApplication::focusWidget(), janela->iMeses);
    // The rate row's top, 4230, now holds Resultado.
    EXPECT_EQ(janela->Resultado->geometry(), twipsRect(5340, 4230, 1905, 420));
}

TEST_F(JanelaFinanc, ARelationWithoutAResultShowsTheFailureMarkWithoutAMessage)
{
    clica(janela->Calc_Tempo);
    // At 10% a month the R$ 100,00 of monthly interest exceeds the payment of 50, so no count of
    // payments exists.
    teste::preencheESai(janela->iTaxa, "10");
    teste::preencheESai(janela->iParcela, "50");
    teste::preencheESai(janela->iValorPresente, "1000");
    clica(janela->Calcula);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("*** ERRO ***"));
    EXPECT_TRUE(mensagens.isEmpty());

    // The window stays usable.
    teste::preencheESai(janela->iParcela, "150");
    // With a payment of 150: n = ln(3) / ln(1,1) ≈ 11,53, shown as 11,5.
    clica(janela->Calcula);
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("11,5"));
}

struct CasoRecusaJanela {
    const char* nome;
    int indice;  // the sought quantity's option
    QString taxa, meses, parcela, valorPresente;
    QString mensagem;
};

void PrintTo(const CasoRecusaJanela& c, std::ostream* os)
{
    *os << c.nome;
}

class RecusaNaJanela : public JanelaFinanc, public testing::WithParamInterface<CasoRecusaJanela> {};

TEST_P(RecusaNaJanela, ShowsItsMessageAndLeavesTheFocusAndResultadoEmpty)
{
    const CasoRecusaJanela& c = GetParam();
    clica(rotulos()[c.indice]);
    const QStringList textos{c.taxa, c.meses, c.parcela, c.valorPresente};
    // The sought box is skipped, so its text in the case is left empty.
    for (int i = 0; i < 4; ++i)
        if (i != c.indice)
            teste::preencheESai(caixas()[i], textos[i]);
    clica(janela->Calcula);

    // Exactly one message: the first refused value stops the calculation.
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, c.mensagem);
    EXPECT_EQ(mostradas[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mostradas[0].icone, IconeMensagem::Informacao);
    EXPECT_FALSE(mostradas[0].simNao);
    // A refusal leaves Resultado empty, not "?".
    EXPECT_EQ(janela->Resultado->caption(), QString());
    // The focus stays on "Calcular" rather than moving to the refused box.
    EXPECT_EQ(QApplication::focusWidget(), janela->Calcula);
}

// Each message text is compared exactly, capitals included.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaNaJanela,
    testing::Values(
        CasoRecusaJanela{"taxa", 2, "abc", "12", "", "1000", "Taxa Inválida"},
        CasoRecusaJanela{"meses_vazio", 2, "1", "", "", "1000", "Quantidade de parcelas Inválida"},
        CasoRecusaJanela{"meses_zero", 2, "1", "0", "", "1000", "Quantidade de Parcelas Inválida"},
        CasoRecusaJanela{"parcela_zero", 0, "", "12", "0", "1000", "Valor da Parcela Inválido"},
        CasoRecusaJanela{"parcela_meio_centavo", 3, "1", "12", "0,004", "", "Valor da Parcela Inválido"},
        CasoRecusaJanela{"valor_total", 1, "1", "", "88,85", "abc", "Valor Total Inválido"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(JanelaFinanc, AcceptsAnInstalmentOfFiftyCentavos)
{
    clica(janela->Calc_Tempo);
    // At 0% the count is 1000 / 0,5 = 2000 months, shown as 2.000,0; the three-character limit on
    // iMeses does not bind the result.
    teste::preencheESai(janela->iTaxa, "0");
    teste::preencheESai(janela->iParcela, "0,5");
    teste::preencheESai(janela->iValorPresente, "1000");
    clica(janela->Calcula);
    EXPECT_EQ(janela->iParcela->text(), QStringLiteral("0,50"));
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("2.000,0"));
    EXPECT_TRUE(mensagens.isEmpty());
}

// The labels and Resultado never lose characters at their edges: a figure cut on the left would read
// as another figure.
TEST_F(JanelaFinanc, ShowsEveryCaptionAndFigureWhole)
{
    // A caption is whole when its text's width in its own font fits the label's contents width.
    auto inteiro = [](const QLabel* rotulo) {
        return QFontMetrics(rotulo->font()).horizontalAdvance(rotulo->text()) <=
               rotulo->contentsRect().width();
    };
    for (RotuloClicavel* rotulo : rotulos())
        EXPECT_TRUE(inteiro(rotulo)) << rotulo->text().toStdString();

    const QFont fonteNormal = janela->Resultado->font();
    clica(janela->Calc_ValorPresente);
    teste::preencheESai(janela->iTaxa, "0");
    // 999 is the most iMeses takes, and fourteen nines fill iParcela's limit of 14.
    teste::preencheESai(janela->iMeses, "999");
    teste::preencheESai(janela->iParcela, "99999999999999");
    clica(janela->Calcula);
    // At 0% the value is 999 × the payment; the caption is the longest Resultado shows in this
    // test.
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("99.899.999.999.999.000,00"));
    EXPECT_TRUE(inteiro(janela->Resultado));

    teste::preencheESai(janela->iParcela, "88,85");
    clica(janela->Calcula);
    // 999 × 88,85 = 88.761,15.
    EXPECT_EQ(janela->Resultado->caption(), QStringLiteral("88.761,15"));
    // A short figure after the long one is shown in the font Resultado started with.
    EXPECT_EQ(janela->Resultado->font(), fonteNormal);
}

}  // namespace
}  // namespace zev
