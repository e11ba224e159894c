// The early-payment window driven offscreen with real keys and clicks, pinned to Brazilian settings.
#include "calculators/ui/Calc_Antecip.h"

#include "calculators/ui/support/JanelaTeste.h"
#include "platform/core/Datas.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Today, pinned for every window of these tests.
const QString kHojeFixo = QStringLiteral("15/03/2024");

class JanelaAntecip : public teste::JanelaTeste<Calc_Antecip> {
  protected:
    void SetUp() override
    {
        JanelaCalculadora::defineRelogio([] { return DataHora::fromDate(2024, 3, 15); });
        JanelaTeste::SetUp();
    }

    void TearDown() override
    {
        JanelaTeste::TearDown();
        JanelaCalculadora::defineRelogio({});
    }

    // The title with the text, and the control that held the focus when the message came.
    void registra(const Mensagem& m) override
    {
        mensagens.append(m.titulo + "|" + m.texto);
        focoNaMensagem.append(QApplication::focusWidget());
    }

    // The user types over the box's text: it was selected by keys when the box got the focus, by the
    // Tab that came to it or by a click into it.
    void digita(CaixaTexto* caixa, const QString& texto)
    {
        if (QApplication::focusWidget() != caixa) {
            QTest::mouseClick(caixa, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(caixa->selectedText(), caixa->text());
        QTest::keyClicks(caixa, texto);
    }

    void digitaESai(CaixaTexto* caixa, const QString& texto)
    {
        digita(caixa, texto);
        teste::tecla(Qt::Key_Tab);
    }

    // The worked example: 1.000,00 in three instalments from 31/01/2024, settled on 01/01/2024 at 1 %.
    void preencheExemplo()
    {
        digitaESai(janela->Prestacao, "1000");
        digitaESai(janela->Parcelas, "3");
        digitaESai(janela->Hoje, "01/01/2024");
        digitaESai(janela->Vencimento, "31/01/2024");
        digitaESai(janela->Taxa_Mensal, "1");
    }

    QList<QWidget*> focoNaMensagem;
};

TEST_F(JanelaAntecip, IsTheTemplateWindowWithTheListAndTodayPreset)
{
    EXPECT_EQ(janela->objectName(), QStringLiteral("Calc_Antecip"));
    EXPECT_EQ(janela->size(), twipsSize(11385, 7920));
    EXPECT_TRUE(janela->isModal());
    for (const char* nome : {"Prestacao", "Parcelas", "TT_Prestacao", "Hoje", "Vencimento", "Taxa_Mensal",
                             "Text1", "Total", "Abatimento", "BT_Imprime", "BT_Abandona"})
        EXPECT_NE(janela->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(janela->Text1->size(), twipsSize(3405, 915));
    EXPECT_TRUE(janela->Text1->isReadOnly());
    EXPECT_EQ(janela->Text1->font().family(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(janela->Text1->font().pointSizeF(), 9.75);
    EXPECT_EQ(janela->Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (CaixaTexto* caixa : {janela->Prestacao, janela->Parcelas, janela->Hoje, janela->Vencimento})
        EXPECT_TRUE(caixa->alignment() & Qt::AlignRight) << caixa->objectName().toStdString();

    // Load leaves every result empty and runs no computation; only the settlement date is preset.
    EXPECT_EQ(janela->Hoje->text(), kHojeFixo);
    for (CaixaTexto* caixa : {janela->Prestacao, janela->Parcelas, janela->Vencimento, janela->Taxa_Mensal})
        EXPECT_EQ(caixa->text(), QString()) << caixa->objectName().toStdString();
    for (Painel3D* painel : {janela->TT_Prestacao, janela->Total, janela->Abatimento})
        EXPECT_EQ(painel->caption(), QString()) << painel->objectName().toStdString();
    EXPECT_EQ(janela->Text1->toPlainText(), QString());
    EXPECT_EQ(QApplication::focusWidget(), janela->Prestacao);
}

using teste::CasoSaida;

class SaidaDeCampoAntecip : public JanelaAntecip, public testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaDeCampoAntecip, ReformatsTheBoxItLeaves)
{
    teste::verificaSaida(*janela, GetParam(), [this](CaixaTexto* c, const QString& t) { digitaESai(c, t); });
}

INSTANTIATE_TEST_SUITE_P(Casos, SaidaDeCampoAntecip,
                         testing::Values(CasoSaida{"valor_negativo", "Prestacao", "-1.234,5", "1.234,50 "},
                                         CasoSaida{"valor_texto", "Prestacao", "abc", "abc"},
                                         CasoSaida{"parcelas_sem_sinal", "Parcelas", "-3", "3"},
                                         CasoSaida{"parcelas_limite_de_dois", "Parcelas", "123", "12"},
                                         CasoSaida{"taxa", "Taxa_Mensal", "1,5", "1,5000 "},
                                         CasoSaida{"quitacao_seis_digitos", "Hoje", "010124", "01/01/2024"},
                                         CasoSaida{"vencimento_ano_curto", "Vencimento", "31/01/24",
                                                   "31/01/2024"}),
                         teste::nomeDoCaso);

TEST_F(JanelaAntecip, ComputesTheWorkedExampleAsTheUserTabsThrough)
{
    digitaESai(janela->Prestacao, "1000");
    digitaESai(janela->Parcelas, "3");
    EXPECT_EQ(janela->TT_Prestacao->caption(), QStringLiteral("3.000,00 "));
    EXPECT_EQ(janela->Total->caption(), QString());
    digitaESai(janela->Hoje, "01/01/2024");
    digitaESai(janela->Vencimento, "31/01/2024");
    EXPECT_EQ(janela->Total->caption(), QString());  // no rate yet
    EXPECT_EQ(QApplication::focusWidget(), janela->Taxa_Mensal);
    QTest::keyClicks(janela->Taxa_Mensal, "1");
    teste::tecla(Qt::Key_Return);

    EXPECT_EQ(QApplication::focusWidget(), janela->Text1);
    EXPECT_EQ(janela->Taxa_Mensal->text(), QStringLiteral("1,0000 "));
    EXPECT_EQ(janela->Text1->toPlainText(), QStringLiteral("31/01/2024 R$    990,10 \n"
                                                           "29/02/2024 R$    980,62 \n"
                                                           "31/03/2024 R$    970,59 \n"));
    EXPECT_EQ(janela->Total->caption(), QStringLiteral("2.941,31 "));
    EXPECT_EQ(janela->Abatimento->caption(), QStringLiteral("58,69 "));
    EXPECT_TRUE(mensagens.isEmpty());

    // Leaving the list recomputes nothing; clearing the rate takes the list and totals away.
    teste::tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->Total->caption(), QStringLiteral("2.941,31 "));
    digita(janela->Taxa_Mensal, "");
    QTest::keyClick(janela->Taxa_Mensal, Qt::Key_Delete);
    teste::tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->Text1->toPlainText(), QString());
    EXPECT_EQ(janela->Total->caption(), QString());
    EXPECT_EQ(janela->TT_Prestacao->caption(), QStringLiteral("3.000,00 "));
}

TEST_F(JanelaAntecip, TheListTakesNoTyping)
{
    preencheExemplo();
    const QString lista = janela->Text1->toPlainText();
    janela->Text1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(janela->Text1, "123");
    QTest::keyClick(janela->Text1, Qt::Key_Backspace);
    QTest::keyClick(janela->Text1, Qt::Key_Delete);
    EXPECT_EQ(janela->Text1->toPlainText(), lista);
}

// From a million up, the list shows the whole amount: its column grows by what it needs.
TEST_F(JanelaAntecip, ListsAnAmountOverAMillionWhole)
{
    digitaESai(janela->Prestacao, "1234567,89");
    digitaESai(janela->Parcelas, "3");
    digitaESai(janela->Hoje, "01/01/2024");
    digitaESai(janela->Vencimento, "31/01/2024");
    digitaESai(janela->Taxa_Mensal, "0");
    EXPECT_EQ(janela->Text1->toPlainText(), QStringLiteral("31/01/2024 R$1.234.567,89 \n"
                                                           "29/02/2024 R$1.234.567,89 \n"
                                                           "31/03/2024 R$1.234.567,89 \n"));
    EXPECT_EQ(janela->Total->caption(), QStringLiteral("3.703.703,67 "));
    EXPECT_EQ(janela->Abatimento->caption(), QStringLiteral("0,00 "));
}

// The message comes at every leave of an input box while the dates stay so, with the focus left where
// the user put it; only the total at face value shows.
TEST_F(JanelaAntecip, ParcelaVencidaComesAgainAtEveryLeaveWhileTheDatesStaySo)
{
    digitaESai(janela->Prestacao, "1000");
    digitaESai(janela->Parcelas, "3");
    digitaESai(janela->Hoje, "01/01/2024");
    EXPECT_TRUE(mensagens.isEmpty());
    digitaESai(janela->Vencimento, "01/01/2024");
    ASSERT_EQ(mensagens, QStringList{"Atenção|Parcela está Vencida"});
    EXPECT_EQ(focoNaMensagem.last(), janela->Taxa_Mensal);
    EXPECT_EQ(QApplication::focusWidget(), janela->Taxa_Mensal);
    EXPECT_EQ(janela->TT_Prestacao->caption(), QStringLiteral("3.000,00 "));

    digitaESai(janela->Taxa_Mensal, "1");
    EXPECT_EQ(mensagens.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), janela->Text1);
    EXPECT_EQ(janela->Text1->toPlainText(), QString());
    EXPECT_EQ(janela->Total->caption(), QString());

    // Leaving the list or pressing a button is no leave of an input box.
    teste::tecla(Qt::Key_Tab);
    teste::tecla(Qt::Key_Tab);
    EXPECT_EQ(mensagens.size(), 2);

    digitaESai(janela->Vencimento, "31/12/2023");
    EXPECT_EQ(mensagens.size(), 3);
    // The click back into the due date leaves the rate box while the dates are still so.
    digitaESai(janela->Vencimento, "31/01/2024");
    EXPECT_EQ(mensagens.size(), 4);
    EXPECT_EQ(janela->Total->caption(), QStringLiteral("2.941,31 "));
}

// With the real box: closing it gives the activation back to the window and the focus back to the box
// that had it, which is no leave, so the box never comes back by itself.
TEST_F(JanelaAntecip, TheRealBoxClosingIsNoLeave)
{
    digitaESai(janela->Prestacao, "1000");
    digitaESai(janela->Parcelas, "3");
    digitaESai(janela->Hoje, "01/01/2024");

    installMessageHandler({});
    QStringList vistas;
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        vistas.append(caixa->windowTitle() + "|" + caixa->text());
        caixa->accept();
        // No window manager reactivates the window underneath: do what it would do.
        QTimer::singleShot(0, janela.get(), [this] { janela->activateWindow(); });
    });
    fecha.start(10);

    digita(janela->Vencimento, "01/01/2024");
    QTest::keyClick(janela->Vencimento, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vistas.isEmpty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    fecha.stop();

    EXPECT_EQ(vistas, QStringList{"Atenção|Parcela está Vencida"});
    EXPECT_EQ(QApplication::focusWidget(), janela->Taxa_Mensal);
    EXPECT_TRUE(janela->isVisible());
}

}  // namespace
}  // namespace zev
