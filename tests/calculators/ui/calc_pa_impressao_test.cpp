// "Imprimir" of the late-instalment window: the print buffer of a temporary program folder gets exactly
// the window's report text, and the report runs under the window's title.
#include "calculators/ui/Calc_PA.h"

#include "common/PastaTeste.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/ImprimeRelatorio.h"
#include "shell/ui/MenuPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zev {
namespace {

class ImpressaoPA : public testing::Test {
  protected:
    void SetUp() override
    {
        // A leftover row: printing replaces the whole buffer.
        pasta.executa(QStringLiteral("DADOS32.MDB"),
                      QStringLiteral("INSERT INTO TEMPORARIO (Campo_Memo1) VALUES ('anterior')"));
        pastaAnterior = PastaPrograma;
        PastaPrograma = pasta.path();
        installMessageHandler([this](const Mensagem& m) {
            mensagens.append(m.texto);
            return true;
        });
        setConducaoConfigRel([](ConfigRel& janela) { janela.Grava->click(); });
        setApresentadorRelatorio([this](QWidget*, const RelatorioPronto& r) { relatorios.append(r); });

        janela = std::make_unique<Calc_PA>(nullptr, ConfiguracaoRegional::brasil());
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
    }

    void TearDown() override
    {
        janela.reset();
        setApresentadorRelatorio({});
        setConducaoConfigRel({});
        installMessageHandler({});
        PastaPrograma = pastaAnterior;
        setDefaultPointer();
    }

    QStringList buffer() const
    {
        return pasta.coluna(QStringLiteral("DADOS32.MDB"), QStringLiteral("TEMPORARIO"),
                            QStringLiteral("Campo_Memo1"));
    }

    void preenche(CaixaTexto* caixa, const QString& texto)
    {
        caixa->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    teste::PastaTeste pasta;
    QString pastaAnterior;
    std::unique_ptr<Calc_PA> janela;
    QStringList mensagens;
    QList<RelatorioPronto> relatorios;
};

TEST_F(ImpressaoPA, StoresExactlyTheReportTextAndPrintsItUnderTheTitle)
{
    preenche(janela->Prestacao, "1000");
    preenche(janela->Vencimento, "100112");
    preenche(janela->Pagamento, "24/02/2012");
    preenche(janela->Pago, "1100");
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);

    const QString esperado = textoRelatorioPrestacaoAtraso(
        {"1.000,00 ", "10/01/2012", "24/02/2012", "1.100,00 "},
        calculaPrestacaoAtraso({"1.000,00 ", "10/01/2012", "24/02/2012", "1.100,00 "},
                               ConfiguracaoRegional::brasil()));
    ASSERT_TRUE(
        esperado.contains(QStringLiteral("Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n")));
    EXPECT_EQ(buffer(), QStringList{esperado});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    ASSERT_EQ(relatorios.size(), 1);
    bool tituloNoCabecalho = false;
    for (const LinhaBanda& linha : relatorios[0].cabecalho)
        tituloNoCabecalho |= linha.texto == QStringLiteral("Cálculo de Prestação em Atraso");
    EXPECT_TRUE(tituloNoCabecalho);
    EXPECT_TRUE(
        relatorios[0].corpo.contains(QStringLiteral("Diferença com Repetição do Indébito: R$ 130,00 ")));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(hourglassShown());
}

TEST_F(ImpressaoPA, PrintsAnEmptyWindowWithoutAGuard)
{
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    EXPECT_EQ(buffer(), QStringList{textoRelatorioPrestacaoAtraso({}, {})});
    EXPECT_EQ(relatorios.size(), 1);
}

// A click on "Imprimir" straight from a box, press and release at once: the box is left (reformatted,
// the window recomputed) before the print.
TEST_F(ImpressaoPA, AClickStraightFromABoxPrintsTheBoxAsLeft)
{
    preenche(janela->Prestacao, "1000");
    preenche(janela->Vencimento, "100112");
    preenche(janela->Pagamento, "24/02/2012");
    janela->Pago->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(janela->Pago, "1100");
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);

    ASSERT_EQ(buffer().size(), 1);
    const QString impresso = buffer()[0];
    EXPECT_TRUE(impresso.contains(QStringLiteral("Valor Real Pago ...................: R$ 1.100,00 \r\n")));
    EXPECT_TRUE(
        impresso.endsWith(QStringLiteral("Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n")));
    EXPECT_EQ(janela->Pago->text(), QStringLiteral("1.100,00 "));
}

// The whole path: the main window's menu item opens the window modally, the user tabs through the
// worked example and prints it, "Sair" closes the window and the menu releases it.
TEST_F(ImpressaoPA, FromTheMainWindowMenu)
{
    janela.reset();
    MenuPrincipal menu;
    menu.registraJanela(QStringLiteral("mnuPrestAtraso"),
                        [](QWidget* parent) { return new Calc_PA(parent, ConfiguracaoRegional::brasil()); });
    menu.show();
    QAction* item = menu.item(QStringLiteral("mnuPrestAtraso"));
    ASSERT_EQ(item->text(), QStringLiteral("Pagamento de Prestação em Atraso"));

    QStringList vistos;
    QTimer::singleShot(0, [&] {
        auto* pa = qobject_cast<Calc_PA*>(QApplication::activeModalWidget());
        if (!pa)
            return;
        pa->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == pa; }))
            return;
        vistos.append(hourglassShown() ? "ampulheta" : "seta");
        for (const char* texto : {"1000", "10/01/12", "24/02/2012", "1100"}) {
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
        vistos << pa->Vencimento->text() << pa->Taxa_Mensal->caption() << pa->Taxa_Anual->caption();
        QTest::mouseClick(pa->BT_Imprime, Qt::LeftButton);
        QTest::mouseClick(pa->BT_Abandona, Qt::LeftButton);
    });
    item->trigger();

    EXPECT_EQ(vistos.join("|").toStdString(), "seta|10/01/2012|6,5602 |114,3589 ");
    EXPECT_EQ(menu.findChildren<Calc_PA*>().size(), 0);  // released when it closed
    EXPECT_FALSE(hourglassShown());
    ASSERT_EQ(buffer().size(), 1);
    EXPECT_TRUE(buffer()[0].startsWith(QStringLiteral("Valor Original da Prestação: R$ 1.000,00 \r\n")));
    EXPECT_TRUE(
        buffer()[0].endsWith(QStringLiteral("Taxa de Juros Real Praticada ao Ano: 114,3589 % ao ano\r\n")));
    EXPECT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
}

}  // namespace
}  // namespace zev
