// The annuity solver from the main window's menu: each quantity solved as a user types it, and
// "Imprimir" storing exactly the window's report text in the print buffer of a temporary program
// folder, printed under the window's title.
#include "calculators/ui/Calc_Financ.h"

#include "common/PastaTeste.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/RotuloClicavel.h"
#include "shell/core/Globais.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/ImprimeRelatorio.h"
#include "shell/ui/MenuPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace zev {
namespace {

class ImpressaoFinanc : public testing::Test {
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
        menu = std::make_unique<MenuPrincipal>();
        menu->registraJanela(QStringLiteral("mnuCalcFin"), [](QWidget* parent) {
            return new Calc_Financ(parent, ConfiguracaoRegional::brasil());
        });
        menu->show();
    }

    void TearDown() override
    {
        menu.reset();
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

    // Opens the window from the menu and hands it to `usa` once it is active; `usa` leaves by "Sair".
    void pelaJanela(const std::function<void(Calc_Financ&)>& usa)
    {
        QAction* item = menu->item(QStringLiteral("mnuCalcFin"));
        ASSERT_EQ(item->text(), QStringLiteral("Calculadora Financeira"));
        ASSERT_TRUE(item->isEnabled());
        bool usada = false;
        QTimer::singleShot(0, [&] {
            auto* janela = qobject_cast<Calc_Financ*>(QApplication::activeModalWidget());
            if (!janela)
                return;
            janela->activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == janela; }))
                return;
            QCoreApplication::processEvents();
            usada = true;
            usa(*janela);
            QTest::mouseClick(janela->BT_Abandona, Qt::LeftButton);
        });
        item->trigger();
        EXPECT_TRUE(usada);
        EXPECT_EQ(menu->findChildren<Calc_Financ*>().size(), 0);  // released when it closed
    }

    teste::PastaTeste pasta;
    QString pastaAnterior;
    std::unique_ptr<MenuPrincipal> menu;
    QStringList mensagens;
    QList<RelatorioPronto> relatorios;
};

struct CasoMenu {
    const char* nome;
    int opcao;              // the label clicked: 0 to 3
    QStringList digitados;  // the given values in the boxes' order, each followed by Enter
    QString resultado;
    QString relatorio;
};

void PrintTo(const CasoMenu& c, std::ostream* os)
{
    *os << c.nome;
}

class PeloMenu : public ImpressaoFinanc, public testing::WithParamInterface<CasoMenu> {};

TEST_P(PeloMenu, SolvesTheExampleAndPrintsWhatTheWindowShows)
{
    const CasoMenu& c = GetParam();
    QString visto;
    pelaJanela([&](Calc_Financ& janela) {
        const QList<RotuloClicavel*> rotulos{janela.Label1, janela.Label2, janela.Label3, janela.Label4};
        QTest::mouseClick(rotulos[c.opcao], Qt::LeftButton);
        for (const QString& texto : c.digitados) {
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), janela.Calcula);
        QTest::mouseClick(janela.Calcula, Qt::LeftButton);
        visto = janela.Resultado->caption();
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    });

    EXPECT_EQ(visto, c.resultado);
    EXPECT_EQ(buffer(), QStringList{c.relatorio});
    ASSERT_EQ(relatorios.size(), 1);
    bool tituloNoCabecalho = false;
    for (const LinhaBanda& linha : relatorios[0].cabecalho)
        tituloNoCabecalho |= linha.texto == QStringLiteral("Cálculo Financeiro");
    EXPECT_TRUE(tituloNoCabecalho);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    EXPECT_FALSE(hourglassShown());
}

INSTANTIATE_TEST_SUITE_P(Exemplos, PeloMenu,
                         testing::Values(CasoMenu{"taxa",
                                                  0,
                                                  {"12", "88,85", "1000"},
                                                  "1,0002",
                                                  "(i)   Taxa Mensal .....................: 1,0002%\r\n"
                                                  "(n)   Número de Parcelas ..............: 12 meses\r\n"
                                                  "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                                  "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"},
                                         CasoMenu{"parcelas",
                                                  1,
                                                  {"1", "88,85", "1.000"},
                                                  "12,0",
                                                  "(i)   Taxa Mensal .....................: 1,0000%\r\n"
                                                  "(n)   Número de Parcelas ..............: 12,0 meses\r\n"
                                                  "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                                  "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"},
                                         CasoMenu{"parcela",
                                                  2,
                                                  {"1", "12", "1000"},
                                                  "88,85",
                                                  "(i)   Taxa Mensal .....................: 1,0000%\r\n"
                                                  "(n)   Número de Parcelas ..............: 12 meses\r\n"
                                                  "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                                  "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"},
                                         CasoMenu{
                                             "valor_presente",
                                             3,
                                             {"1,0", "12", "88,85"},
                                             "1.000,01",
                                             "(i)   Taxa Mensal .....................: 1,0000%\r\n"
                                             "(n)   Número de Parcelas ..............: 12 meses\r\n"
                                             "(pmt) Valor da Parcela ................: R$ 88,85\r\n"
                                             "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,01\r\n"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ImpressaoFinanc, PrintsANewWindowAsTheLabelsWithEmptyValues)
{
    pelaJanela([](Calc_Financ& janela) { QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton); });
    EXPECT_EQ(buffer(), QStringList{"(i)   Taxa Mensal .....................: %\r\n"
                                    "(n)   Número de Parcelas ..............:  meses\r\n"
                                    "(pmt) Valor da Parcela ................: R$ \r\n"
                                    "(pv)  Total do Financiamento/Empréstimo: R$ \r\n"});
    EXPECT_EQ(relatorios.size(), 1);
}

// A failed relation prints its mark; a click on "Imprimir" straight from a box prints the box as left.
TEST_F(ImpressaoFinanc, PrintsTheFailureMarkAndTheBoxAsLeft)
{
    pelaJanela([](Calc_Financ& janela) {
        QTest::mouseClick(janela.Calc_Tempo, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (const char* texto : {"10", "50"}) {
            QTest::keyClicks(QApplication::focusWidget(), texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        QTest::keyClicks(janela.iValorPresente, "1000");
        QTest::mouseClick(janela.Calcula, Qt::LeftButton);
        QTest::mouseClick(janela.BT_Imprime, Qt::LeftButton);
    });
    EXPECT_EQ(buffer(), QStringList{"(i)   Taxa Mensal .....................: 10,0000%\r\n"
                                    "(n)   Número de Parcelas ..............: *** ERRO *** meses\r\n"
                                    "(pmt) Valor da Parcela ................: R$ 50,00\r\n"
                                    "(pv)  Total do Financiamento/Empréstimo: R$ 1.000,00\r\n"});
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
}

}  // namespace
}  // namespace zev
