// The vehicle-financing window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_Veiculo.h"

#include "calculators/ui/support/JanelaTeste.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zev {
namespace {

using teste::tecla;

// Fixture for the vehicle window. It captures each message box instead of showing it and adds
// helpers for typing, list choices, Calcular and reading the result text.
class JanelaVeiculo : public teste::JanelaTeste<Calc_Veiculo> {
  public:
    // The title with the text, and the box's icon.
    void registra(const Mensagem& m) override
    {
        // Stored as "title: text", the form the tests compare against; icons are kept in a
        // parallel list in the same order.
        mensagens.append(m.titulo + QStringLiteral(": ") + m.texto);
        icones.append(m.icone);
    }

    // The user clicks into the box (its text gets selected by keys), types over it and tabs away.
    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        QTest::mouseClick(caixa, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (texto.isEmpty()) {
            QTest::keyClick(caixa, Qt::Key_Delete);
        } else {
            // Ctrl+A selects the whole text explicitly before typing over it. For an empty input,
            // Delete removes the selection the click made.
            QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(caixa, texto);
        }
        tecla(Qt::Key_Tab);
    }

    // A choice in a list by keys, as the user would: focus, then Home and Down to the position.
    void escolhe(QComboBox* lista, int posicao)
    {
        // Home goes to the first item whatever the current one is, and each Down moves one
        // further. The list changes the way a user's keys would change it.
        lista->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < posicao; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    void calcula()
    {
        QTest::mouseClick(janela->Calcula, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The worked example: "CDC", no entry, 10.000,00 at 2 % for 3 months.
    void exemplo()
    {
        // Both lists stay at index 0, that is "CDC" and "Sem Entrada".
        digitaESai(janela->V_Original, "10000");
        digitaESai(janela->Taxa_Mensal, "2");
        digitaESai(janela->Prazo, "3");
        calcula();
    }

    QString textoMostrado() const { return JanelaCalculadora::textoRelatorio(janela->Text); }

    // The result text's lines, without the empty one after the last line end.
    QStringList linhasMostradas() const
    {
        // The text ends with "\r\n", so splitting leaves an empty last element; removeLast drops
        // it. With 27 fixed lines, a table of n months yields 27 + n entries.
        QStringList l = textoMostrado().split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }

    QList<IconeMensagem> icones;
};

TEST_F(JanelaVeiculo, OpensOnTheParametersPageWithTheListsFilled)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_Veiculo"));
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_TRUE(janela->isModal());
    EXPECT_EQ(janela->SSTab->geometry(), twipsRect(210, 1380, 10965, 4575));
    ASSERT_EQ(janela->SSTab->count(), 2);
    EXPECT_EQ(janela->SSTab->tabText(0), QStringLiteral("Parâmetros"));
    EXPECT_EQ(janela->SSTab->tabText(1), QStringLiteral("Resultado"));
    EXPECT_EQ(janela->SSTab->currentIndex(), 0);
    // The result text is on page 1, and the inputs and the total are on page 0.
    EXPECT_TRUE(janela->SSTab->widget(1)->isAncestorOf(janela->Text));
    for (QWidget* w :
         QList<QWidget*>{janela->CboSistema, janela->V_Original, janela->V_Financiado, janela->Prazo})
        EXPECT_TRUE(janela->SSTab->widget(0)->isAncestorOf(w)) << w->objectName().toStdString();

    const auto itens = [](QComboBox* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->itemText(i);
        return s;
    };
    EXPECT_EQ(itens(janela->CboSistema), (QStringList{"CDC", "LEASING"}));
    EXPECT_EQ(itens(janela->CboEntrada), (QStringList{"Sem Entrada", "Antecipada", "Diluída"}));
    EXPECT_EQ(janela->CboSistema->currentIndex(), 0);
    EXPECT_EQ(janela->CboEntrada->currentIndex(), 0);
    EXPECT_FALSE(janela->CboSistema->isEditable());
    EXPECT_EQ(janela->CboEntrada->font().pointSizeF(), 9.75);
    EXPECT_EQ(janela->V_Original->font().pointSizeF(), 12);

    for (CaixaTexto* c : {janela->V_Original, janela->V_Entrada, janela->V_IOF, janela->V_TAC,
                          janela->Taxa_Mensal, janela->Prazo}) {
        EXPECT_EQ(c->text(), QString()) << c->objectName().toStdString();
        EXPECT_TRUE(c->alignment() & Qt::AlignRight) << c->objectName().toStdString();
    }
    // Typing limits: 14 characters for the value, 4 for the term.
    EXPECT_EQ(janela->V_Original->limiteDigitacao(), 14);
    EXPECT_EQ(janela->Prazo->limiteDigitacao(), 4);
    EXPECT_EQ(janela->V_Financiado->caption(), QString());
    EXPECT_EQ(textoMostrado(), QString());
    EXPECT_TRUE(janela->Text->font().fixedPitch());
    EXPECT_EQ(janela->Text->palette().color(QPalette::Text), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(janela->Text->palette().color(QPalette::Base), QColor(0x40, 0x40, 0x40));

    EXPECT_EQ(janela->Calcula->text(), QStringLiteral("Calcular"));
    EXPECT_EQ(janela->BT_Imprime->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(janela->BT_Abandona->text(), QStringLiteral("Sair"));
    EXPECT_LT(janela->Calcula->x(), janela->BT_Imprime->x());
    EXPECT_LT(janela->BT_Imprime->x(), janela->BT_Abandona->x());
    EXPECT_EQ(QApplication::focusWidget(), janela->V_Original);
}

using teste::CasoSaida;

class SaidaDeCampoVeiculo : public JanelaVeiculo, public testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaDeCampoVeiculo, ReformatsTheBoxItLeaves)
{
    teste::verificaSaida(*janela, GetParam(), [this](CaixaTexto* c, const QString& t) { digitaESai(c, t); });
}

// The rate keeps four decimals and drops its sign: -1,99 becomes 1,9900. Amounts accept exponent
// form: 1e3 becomes 1.000,00.
INSTANTIATE_TEST_SUITE_P(Casos, SaidaDeCampoVeiculo,
                         testing::Values(CasoSaida{"valor_negativo", "V_Original", "-1.234,5", "1.234,50"},
                                         CasoSaida{"valor_texto", "V_Original", "abc", "abc"},
                                         CasoSaida{"iof_expoente", "V_IOF", "1e3", "1.000,00"},
                                         CasoSaida{"taxa", "Taxa_Mensal", "-1,99", "1,9900"},
                                         CasoSaida{"taxa_texto", "Taxa_Mensal", "dois", "dois"},
                                         CasoSaida{"prazo_fracao", "Prazo", "12,7", "12"},
                                         CasoSaida{"prazo_limite_de_digitacao", "Prazo", "123456", "1234"}),
                         teste::nomeDoCaso);

TEST_F(JanelaVeiculo, TheTotalFollowsTheAmountBoxesAndTheEntryKind)
{
    digitaESai(janela->V_Original, "30000");
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("30.000,00"));
    digitaESai(janela->V_Entrada, "6000");
    // Under "Sem Entrada" the entry is ignored. Choosing "Antecipada" then subtracts it: 30.000,00
    // − 6.000,00 = 24.000,00.
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("30.000,00"));  // "Sem Entrada"
    escolhe(janela->CboEntrada, 1);
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("24.000,00"));
    digitaESai(janela->V_IOF, "500");
    // IOF and TAC are added on top of the total: 24.000,00 + 500,00 + 300,00 = 24.800,00.
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("24.500,00"));
    digitaESai(janela->V_TAC, "300");
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("24.800,00"));
    escolhe(janela->CboEntrada, 0);
    // Back at "Sem Entrada" the entry drops out: 30.000,00 + 500,00 + 300,00 = 30.800,00.
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("30.800,00"));
    // The rate and the term do not touch it.
    digitaESai(janela->Taxa_Mensal, "2");
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("30.800,00"));

    // Without a value there is nothing to add to: blank, and the window goes on.
    digitaESai(janela->V_Original, "");
    EXPECT_EQ(janela->V_Financiado->caption(), QString());
    // 1E300 is accepted in the box, but no total is formed. Calcular then refuses the value with a
    // message.
    digitaESai(janela->V_Original, "1E300");
    EXPECT_EQ(janela->V_Financiado->caption(), QString());
    calcula();
    EXPECT_EQ(mensagens, QStringList{"Atenção: Valor do Financiamento Inválido"});
    EXPECT_EQ(QApplication::focusWidget(), janela->V_Original);
    // The focus came back with the whole text selected: typing replaces it.
    QCoreApplication::processEvents();
    // The focus returned with the whole text selected, so the keys typed next replace it.
    EXPECT_EQ(janela->V_Original->selectedText(), janela->V_Original->text());
    QTest::keyClicks(janela->V_Original, "1000");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->V_Original->text(), QStringLiteral("1.000,00"));
    // Still "Sem Entrada": 1.000,00 + 500,00 + 300,00 = 1.800,00.
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("1.800,00"));
}

TEST_F(JanelaVeiculo, ComputesTheWorkedExampleAndBringsTheResultPageToTheFront)
{
    exemplo();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    EXPECT_EQ(janela->SSTab->currentIndex(), 1);
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("10.000,00"));
    // The reference text is computed directly with the same inputs, given as the window's
    // formatted strings. The window must show exactly that text.
    const QString esperado =
        calculaFinanciamentoVeiculo(
            {SistemaFinanciamento::CDC, "10.000,00", PagamentoEntrada::SemEntrada, "", "", "", "2,0000", "3"},
            ConfiguracaoRegional::brasil())
            .texto;
    // This guard makes sure the reference holds the expected payment, so the equality below is not
    // comparing two wrong texts.
    ASSERT_TRUE(esperado.contains(" Valor da Prestação.............: R$       3.467,55\r\n"));
    EXPECT_EQ(textoMostrado().toStdString(), esperado.toStdString());
    // The last row of the three-month table shows a −0,01 residual balance.
    EXPECT_TRUE(textoMostrado().contains(" |  03/03  |          67,99 |      -3.467,55 |          -0,01 |"));
    EXPECT_EQ(QApplication::focusWidget(), janela->Calcula);  // the focus is not moved
    EXPECT_FALSE(hourglassShown());
}

TEST_F(JanelaVeiculo, NoEntryBlanksATypedEntryOnCalcular)
{
    digitaESai(janela->V_Entrada, "2000");
    exemplo();
    // Under "Sem Entrada", Calcular blanks a typed entry, and the report leaves the entry total
    // empty.
    EXPECT_EQ(janela->V_Entrada->text(), QString());
    EXPECT_TRUE(
        textoMostrado().contains(" Valor Total da Entrada....................: R$              \r\n"));
}

// Each check: its message in an information box titled "Atenção", page 0 in front, the focus on its
// control, and the former result text kept.
struct CasoVerificacao {
    // Each case has a name for the test, a setup run on the fixture and the window, the message
    // text expected after "Atenção: ", and the objectName that must end up with the focus.
    const char* nome;
    std::function<void(JanelaVeiculo&, Calc_Veiculo&)> prepara;
    const char* mensagem;
    const char* foco;
};

// Lets googletest print the case by its name instead of its bytes.
void PrintTo(const CasoVerificacao& c, std::ostream* os)
{
    *os << c.nome;
}

class VerificacaoJanela : public JanelaVeiculo, public testing::WithParamInterface<CasoVerificacao> {};

TEST_P(VerificacaoJanela, ShowsItsMessageOnPageZeroWithTheFocusOnItsControl)
{
    // Computing first puts page 1 and a result text in place, so the test can show that a refused
    // Calcular returns to page 0 and keeps the former text.
    exemplo();
    ASSERT_EQ(janela->SSTab->currentIndex(), 1);
    const QString anterior = textoMostrado();
    GetParam().prepara(*this, *janela);
    calcula();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(GetParam().mensagem)});
    EXPECT_EQ(icones, QList<IconeMensagem>{IconeMensagem::Informacao});
    EXPECT_EQ(janela->SSTab->currentIndex(), 0);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(GetParam().foco));
    EXPECT_EQ(textoMostrado(), anterior);
}

// Boundary inputs: 99999999,01 for the value, "Antecipada" with an empty entry, IOF of 0, TAC
// 10000000, rate 99,0001 and term 100. Each is refused with its own message and focus.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoJanela,
    testing::Values(
        CasoVerificacao{"valor_acima_do_limite",
                        [](auto& teste, auto& j) { teste.digitaESai(j.V_Original, "99999999,01"); },
                        "Valor do Financiamento Inválido", "V_Original"},
        CasoVerificacao{"entrada_vazia", [](auto& teste, auto& j) { teste.escolhe(j.CboEntrada, 1); },
                        "Valor da Entrada Inválido", "V_Entrada"},
        CasoVerificacao{"diluida_no_cdc",
                        [](auto& teste, auto& j) {
                            // "Diluída" is index 2; CboSistema stays at CDC, which makes the
                            // choice invalid, and the focus goes to the entry list.
                            teste.escolhe(j.CboEntrada, 2);
                            teste.digitaESai(j.V_Entrada, "1000");
                        },
                        "A opção de Entrada 'Diluída' só é válida para Leasing!", "CboEntrada"},
        CasoVerificacao{"iof_zero", [](auto& teste, auto& j) { teste.digitaESai(j.V_IOF, "0"); },
                        "Valor do IOF Inválido!", "V_IOF"},
        CasoVerificacao{"tac_acima_do_limite",
                        [](auto& teste, auto& j) { teste.digitaESai(j.V_TAC, "10000000"); },
                        "Valor da TAC Inválido!", "V_TAC"},
        CasoVerificacao{"taxa_acima_do_limite",
                        [](auto& teste, auto& j) { teste.digitaESai(j.Taxa_Mensal, "99,0001"); },
                        "Taxa de Juros do Financiamento Inválida", "Taxa_Mensal"},
        CasoVerificacao{"prazo_acima_do_limite",
                        [](auto& teste, auto& j) { teste.digitaESai(j.Prazo, "100"); },
                        "Prazo do Financiamento Inválido", "Prazo"}),
    [](const testing::TestParamInfo<CasoVerificacao>& caso) { return std::string(caso.param.nome); });

TEST_F(JanelaVeiculo, CalcularOnANewWindowRefusesTheValue)
{
    // A new window has an empty value, so Calcular refuses it and no result text appears.
    calcula();
    EXPECT_EQ(mensagens, QStringList{"Atenção: Valor do Financiamento Inválido"});
    EXPECT_EQ(janela->SSTab->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), janela->V_Original);
    EXPECT_EQ(textoMostrado(), QString());
}

TEST_F(JanelaVeiculo, SpreadEntryComputesUnderLeasing)
{
    // Index 1 is "LEASING", the only system that accepts a "Diluída" entry.
    escolhe(janela->CboSistema, 1);
    digitaESai(janela->V_Original, "30000");
    escolhe(janela->CboEntrada, 2);
    digitaESai(janela->V_Entrada, "6000");
    // A "Diluída" entry is subtracted from the total too: 30.000,00 − 6.000,00 = 24.000,00.
    EXPECT_EQ(janela->V_Financiado->caption(), QStringLiteral("24.000,00"));
    digitaESai(janela->Taxa_Mensal, "2");
    digitaESai(janela->Prazo, "12");
    calcula();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    // The entry is spread over the term: 6.000,00 / 12 = 500,00. In the first row, 480,00 is 2 %
    // of 24.000,00.
    EXPECT_TRUE(textoMostrado().contains(" (B) Entrada Diluída em 12 vezes: R$         500,00\r\n"));
    EXPECT_TRUE(
        textoMostrado().contains(" |  01/12  |         480,00 |      -2.769,43 |      22.210,57 |\r\n"));
}

// Coming back from another window of the program: page 0 and the value box while the value is empty,
// nothing moved once it holds a text.
TEST_F(JanelaVeiculo, ActivateBringsTheValueBoxBackOnlyWhileItIsEmpty)
{
    // The inner block destroys the other dialog before this window is activated again. Each wait
    // polls until the activation has actually moved.
    const auto voltaDeOutraJanela = [&] {
        {
            QDialog outra;
            outra.show();
            outra.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &outra; }));
        }
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
        QCoreApplication::processEvents();
    };
    janela->SSTab->setCurrentIndex(1);
    janela->BT_Imprime->setFocus(Qt::TabFocusReason);
    voltaDeOutraJanela();
    // With V_Original empty, coming back brings page 0 to the front and puts the focus on the
    // value box.
    EXPECT_EQ(janela->SSTab->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), janela->V_Original);

    // Any text, even one that is not a number, counts as filled, so the page and the focus are
    // left where they were.
    digitaESai(janela->V_Original, "abc");
    janela->SSTab->setCurrentIndex(1);
    janela->BT_Imprime->setFocus(Qt::TabFocusReason);
    voltaDeOutraJanela();
    EXPECT_EQ(janela->SSTab->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), janela->BT_Imprime);
}

// An entry above the value: the balance grows past the money range; the table shows those columns
// empty, the window stays usable and a corrected input computes.
TEST_F(JanelaVeiculo, EntryAboveTheValueLeavesThePastRangeColumnsEmptyAndACorrectionComputes)
{
    // "CDC", "Antecipada", 1.000 with an entry of 2.000, no IOF or TAC, 50 % for 99 months.
    escolhe(janela->CboEntrada, 1);
    digitaESai(janela->V_Original, "1000");
    digitaESai(janela->V_Entrada, "2000");
    digitaESai(janela->Taxa_Mensal, "50");
    digitaESai(janela->Prazo, "99");
    calcula();

    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // Under "Antecipada" the total is 1.000,00 − 2.000,00 = −1.000,00, and Calcular still proceeds
    // without a message.
    EXPECT_EQ(janela->V_Financiado->caption().toStdString(), "-1.000,00");
    EXPECT_EQ(janela->SSTab->currentIndex(), 1);
    const QStringList l = linhasMostradas();
    ASSERT_EQ(l.size(), 27 + 99);
    EXPECT_EQ(l[14].toStdString(), " Valor da Prestação.............: R$         500,00");
    // Rows start at index 26, so month 99 is at index 124. That leaves 26 lines before the table
    // and one after it, 27 in all.
    EXPECT_EQ(l[26].toStdString(), " |  01/99  |        -500,00 |        -500,00 |      -2.000,00 |");
    // Columns whose figures pass the money range are printed blank, while the payment column is
    // still filled.
    EXPECT_EQ(l[124].toStdString(), " |  99/99  |                |        -500,00 |                |");
    const QString texto = l.join(QLatin1Char('\n'));
    // No figure written as "inf" or "nan".
    EXPECT_FALSE(texto.contains(
        QRegularExpression(QStringLiteral("\\b(inf|nan)\\b"), QRegularExpression::CaseInsensitiveOption)));

    // The window goes on: the entry corrected below the value computes a whole table.
    QTest::mouseClick(janela->SSTab->tabBar(), Qt::LeftButton, {},
                      janela->SSTab->tabBar()->tabRect(0).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(janela->SSTab->currentIndex(), 0);
    digitaESai(janela->V_Entrada, "500");
    digitaESai(janela->Taxa_Mensal, "2");
    digitaESai(janela->Prazo, "3");
    calcula();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    const QStringList corrigido = linhasMostradas();
    ASSERT_EQ(corrigido.size(), 27 + 3);
    // 1.000,00 − 500,00 gives a total of 500,00. Index 28 is the third and last row of the
    // corrected table.
    EXPECT_EQ(corrigido[8].toStdString(), " Total do Financiamento....................: R$        500,00");
    EXPECT_EQ(corrigido[28],
              QStringLiteral(" |  03/03  |           3,40 |        -173,38 |          -0,01 |"));
}

}  // namespace
}  // namespace zev
