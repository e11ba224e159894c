// The window template with the variants the late-instalment window does not use: selection by range
// and none, rate and whole-number boxes, a hidden box, a "Calcular" button, a print guard and the
// validation box that puts the focus back.
#include "janelas/JanelaCalculadora.h"

#include "janelas/support/AceitaCaixas.h"
#include "janelas/support/JanelaAtiva.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

class JanelaTeste : public JanelaCalculadora {
  public:
    JanelaTeste()
        : JanelaCalculadora(QStringLiteral("JanelaTeste"), Variante{SelecaoFoco::PorFaixa, false},
                            ConfiguracaoRegional::brasil(), nullptr)
    {
        const Colunas colunas{690, 5055, 5760, 1995, 7770, 3165, 420};
        Taxa = linhaEntrada(colunas, 1200, "Taxa", "Taxa", TipoCampo::Taxa, 8, "% ao mês").caixa;
        Oculta = linhaEntrada(colunas, 1680, "Oculta", "Oculta", TipoCampo::Valor, 14, "R$").caixa;
        Meses = linhaEntrada(colunas, 2160, "Meses", "Meses", TipoCampo::Inteiro, 3, "meses").caixa;
        Quantidade = linhaEntrada(colunas, 2640, "Quantidade", "Quantidade", TipoCampo::Inteiro, 7, "").caixa;
        Quantidade->setSelecaoFoco(SelecaoFoco::Nenhuma);
        CboCalculo = lista("CboCalculo", QRect(5760, 3120, 1995, 420), {"Adição", "Subtração"});
        Resultado = painelResultado("Resultado", QRect(5760, 3600, 1995, 420));
        Titulo = linhaTitulo(colunas, 4080, "Título");
        Calcula = botaoCalcula(3630);
        BT_Imprime = botaoImprime(5010);
        BT_Abandona = botaoAbandona(6390);
        defineOrdemFoco({Taxa, Oculta, Meses, Quantidade, CboCalculo, Calcula, BT_Imprime, BT_Abandona});
        Taxa->setText("placeholder");
        Resultado->setCaption("placeholder");
        carrega();
        Oculta->hide();
    }

    CaixaTexto* Taxa;
    CaixaTexto* Oculta;
    CaixaTexto* Meses;
    CaixaTexto* Quantidade;
    QComboBox* CboCalculo;
    Painel3D* Resultado;
    Painel3D* Titulo;
    QPushButton* Calcula;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;
    QStringList saidas;
    int calculos = 0;
    QString taxaAoCalcular;
    using JanelaCalculadora::setEnterMoveFoco;

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override { return std::nullopt; }

    void aoSairDoCampo(QWidget* campo) override
    {
        saidas.append(campo->objectName());
        if (campo == Meses && Meses->text() == QStringLiteral("0"))
            mensagemAtencao(QStringLiteral("Prazo Inválido!"), Meses);
    }

    void calcula() override
    {
        ++calculos;
        taxaAoCalcular = Taxa->text();
    }
};

using Template = teste::JanelaAtiva<JanelaTeste>;

TEST_F(Template, LoadEmptiesBoxesAndPanels)
{
    EXPECT_EQ(janela->Taxa->text(), QString());
    EXPECT_EQ(janela->Resultado->caption(), QString());
    EXPECT_EQ(QApplication::focusWidget(), janela->Taxa);
}

TEST_F(Template, HeadingRowSpansTheCaptionFieldAndUnitColumnsCentred)
{
    EXPECT_EQ(janela->Titulo->geometry(), twipsRect(690, 4080, 7770 + 3165 - 690, 420));
    EXPECT_EQ(janela->Titulo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(janela->Titulo->caption(), QStringLiteral("Título"));
}

TEST_F(Template, EnterCanBeLeftToTheControl)
{
    janela->setEnterMoveFoco(false);
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->Taxa);
    janela->setEnterMoveFoco(true);
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->Meses);
}

TEST_F(Template, ReformatsRatesAndWholeNumbersAndSkipsTheHiddenBox)
{
    QTest::keyClicks(janela->Taxa, "-2,5");
    tecla(Qt::Key_Return);
    EXPECT_EQ(janela->Taxa->text(), QStringLiteral("2,5000"));
    EXPECT_EQ(QApplication::focusWidget(), janela->Meses);
    QTest::keyClicks(janela->Meses, "12,7");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->Meses->text(), QStringLiteral("12"));
    EXPECT_EQ(janela->saidas.join(",").toStdString(), "Taxa,Meses");
}

TEST_F(Template, SelectsByRangeOrNotAtAllAsBuilt)
{
    janela->Meses->setText("120");
    janela->Quantidade->setText("7");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(janela->Meses->selectedText(), QStringLiteral("120"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), janela->Quantidade);
    EXPECT_FALSE(janela->Quantidade->hasSelectedText());
}

// Opening a list moves the focus from it into its popup, first with the popup reason, then with a
// plain one: neither is a leave. (Closing is left out: without a window manager the focus does not
// come back to the window.)
TEST_F(Template, AListOpeningItsPopupIsNoLeave)
{
    janela->CboCalculo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    janela->saidas.clear();
    janela->CboCalculo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->CboCalculo->view()->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), janela->CboCalculo);
    EXPECT_TRUE(janela->saidas.isEmpty()) << janela->saidas.join(",").toStdString();
    janela->CboCalculo->hidePopup();
}

TEST_F(Template, CalcularComputesAndAGuardedPrintDoesNothing)
{
    QTest::mouseClick(janela->Calcula, Qt::LeftButton);
    QTest::mouseClick(janela->BT_Imprime, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->calculos, 1);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_FALSE(hourglassShown());
    EXPECT_TRUE(janela->isVisible());
}

// Press and release at once, straight from a box: the box is left and reformatted before "Calcular" runs.
TEST_F(Template, CalcularSeesTheBoxItWasClickedFromAsLeft)
{
    QTest::keyClicks(janela->Taxa, "-2,5");
    QTest::mouseClick(janela->Calcula, Qt::LeftButton);
    EXPECT_EQ(janela->taxaAoCalcular, QStringLiteral("2,5000"));
    EXPECT_EQ(janela->saidas, QStringList{QStringLiteral("Taxa")});
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->saidas, QStringList{QStringLiteral("Taxa")});  // left once
}

TEST_F(Template, ValidationBoxPutsTheFocusBackWithoutLeavingTheNextBox)
{
    janela->Meses->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    janela->saidas.clear();
    QTest::keyClicks(janela->Meses, "0");
    tecla(Qt::Key_Tab);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("Prazo Inválido!"));
    EXPECT_EQ(mensagens[0].icone, IconeMensagem::Informacao);
    EXPECT_EQ(QApplication::focusWidget(), janela->Meses);
    EXPECT_EQ(janela->saidas.join(",").toStdString(), "Meses");
}

// A real message box takes the activation from the window and gives it back: neither is a leave, so
// the box is shown once.
TEST_F(Template, ARealMessageBoxDoesNotComeBack)
{
    installMessageHandler({});
    teste::AceitaCaixas aceita;
    janela->Meses->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    janela->saidas.clear();
    QTest::keyClicks(janela->Meses, "0");
    tecla(Qt::Key_Tab);
    // The box closed and the window took the activation back: that focus change is what would queue a
    // second leave. Deliver whatever it queued; a box shown again would be counted by the timer.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return aceita.caixas() >= 1 && QApplication::activeModalWidget() == janela.get() &&
               QApplication::activeWindow() == janela.get() && QApplication::focusWidget() == janela->Meses;
    }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(aceita.caixas(), 1);
    EXPECT_EQ(janela->saidas.join(",").toStdString(), "Meses");
    EXPECT_EQ(QApplication::focusWidget(), janela->Meses);
}

// The pictures of the program folder: the background lies under every control and fills the window,
// and the panels keep their own face rather than the picture.
TEST(TemplatePictures, BackgroundUnderEveryControlAndPanelsKeepTheirFace)
{
    const QString pasta = QStringLiteral(ZEV_PROGRAM_DIR);
    ASSERT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/FundoCalculadora.jpg"))) << qPrintable(pasta);
    const QString anterior = PastaPrograma;
    PastaPrograma = pasta;
    JanelaTeste janela;
    PastaPrograma = anterior;

    auto* fundo = janela.findChild<QLabel*>(QStringLiteral("Fundo"));
    ASSERT_NE(fundo, nullptr);
    EXPECT_EQ(fundo->geometry(), janela.rect());
    EXPECT_FALSE(fundo->pixmap().isNull());
    QWidget* abaixo = nullptr;
    for (QObject* filho : janela.children()) {
        if ((abaixo = qobject_cast<QWidget*>(filho)))
            break;
    }
    EXPECT_EQ(abaixo, fundo);
    for (const char* nome : {"Image1", "Image2"})
        EXPECT_FALSE(janela.findChild<QLabel*>(QString::fromLatin1(nome))->pixmap().isNull()) << nome;
    EXPECT_TRUE(janela.Resultado->palette().brush(QPalette::Window).texture().isNull());
}

}  // namespace
}  // namespace zev
