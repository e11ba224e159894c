// An exception thrown from an event handler, under the application every program of the suite uses:
// the main program's main window and the installer's main screen show the box "Ocorreu um erro
// inesperado: ..." and go on: later events are still delivered and the window still works. A failure in
// the slot a button's click reaches is handled by the slot itself, with the same box.
#include "common/PastaTeste.h"
#include "janelas/JanelaCalculadora.h"
#include "platform/core/BancoDados.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "setup/installer/JanelasInstalador.h"
#include "shell/ui/MenuPrincipal.h"
#include "shell/ui/support/ProgramaEm.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zev {
namespace {

// Throws from the handler of the next event of the chosen type the watched window receives.
class Lancador : public QObject {
  public:
    static inline const QEvent::Type kEvento = QEvent::Type(QEvent::User + 27);

    std::function<void()> lanca;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == kEvento)
            lanca();
        return QObject::eventFilter(objeto, evento);
    }
};

class ExcecaoEmEvento : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NE(qobject_cast<Aplicacao*>(qApp), nullptr) << "the programs' own application";
        installMessageHandler([this](const Mensagem& m) {
            caixas.push_back(m);
            if (aoResponder)
                aoResponder();
            return true;
        });
    }
    void TearDown() override
    {
        installMessageHandler({});
        setDefaultPointer();
    }

    // Posts the event the thrower waits for and lets the event loop deliver it, until a box shows.
    void lancaEm(QWidget* janela, std::function<void()> lanca)
    {
        lancador.lanca = std::move(lanca);
        janela->installEventFilter(&lancador);
        const std::size_t antes = caixas.size();
        QCoreApplication::postEvent(janela, new QEvent(Lancador::kEvento));
        ASSERT_TRUE(QTest::qWaitFor([&] { return caixas.size() > antes; }));
        janela->removeEventFilter(&lancador);
    }

    // A later event still reaches the window.
    static bool entregaOutroEvento(QWidget* janela)
    {
        bool entregue = false;
        QMetaObject::invokeMethod(
            janela, [&] { entregue = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([&] { return entregue; });
    }

    Lancador lancador;
    std::vector<Mensagem> caixas;
    std::function<void()> aoResponder;
};

struct ProgramaPrincipal : ExcecaoEmEvento {
    teste::PastaTeste pasta;
    teste::ProgramaEm programa{pasta.path()};
};

TEST_F(ProgramaPrincipal, AnExceptionFromAHandlerBecomesABoxAndTheMainWindowGoesOn)
{
    MenuPrincipal menu;
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    // The step that failed had set the hourglass; the box comes with the default pointer.
    lancaEm(&menu, [] {
        setHourglass();
        throw std::overflow_error("valor monetário fora da faixa");
    });
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(caixas[0].titulo, programTitle());
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Ocorreu um erro inesperado: valor monetário fora da faixa"));
    EXPECT_FALSE(hourglassShown());

    // Alive and responsive: a later event arrives, and a menu command still does its work.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(entregaOutroEvento(&menu));
    menu.item(QStringLiteral("mnuAjuda"))->trigger();
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].titulo, QStringLiteral("Atenção: Manual Inexistente "));
}

TEST_F(ProgramaPrincipal, AnExceptionWhileTheBoxIsShowingGivesNoSecondBox)
{
    MenuPrincipal menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    // While the first box is up, its own event loop delivers an event whose handler throws as well.
    int lancadas = 0;
    aoResponder = [&] {
        if (caixas.size() == 1) {
            QEvent evento(Lancador::kEvento);
            QCoreApplication::sendEvent(&menu, &evento);
        }
    };
    lancaEm(&menu, [&] {
        ++lancadas;
        throw 27;  // not a std::exception: no text of its own
    });
    EXPECT_EQ(lancadas, 2);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Ocorreu um erro inesperado."));

    // The guard is ready again for the next one.
    aoResponder = {};
    lancaEm(&menu, [] { throw std::runtime_error("segunda falha"); });
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].texto, QStringLiteral("Ocorreu um erro inesperado: segunda falha"));
    EXPECT_TRUE(entregaOutroEvento(&menu));
}

TEST_F(ExcecaoEmEvento, AnExceptionFromAHandlerBecomesABoxAndTheInstallerGoesOn)
{
    QTemporaryDir home;
    const QString midia = home.filePath(QStringLiteral("midia"));
    ASSERT_TRUE(QDir().mkpath(midia + QStringLiteral("/App")));
    Menu menu;
    menu.show();
    auto* principal = new frmPrincipal(&menu, midia);
    principal->defineDestino(home.filePath(QStringLiteral("Zev7kq")));
    menu.mostraFilho(principal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    lancaEm(principal, [] { throw std::runtime_error("falha na tela principal"); });
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Ocorreu um erro inesperado: falha na tela principal"));

    // Alive and responsive: a later event arrives, and the hover twin still follows the mouse.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(entregaOutroEvento(principal));
    auto* twin = principal->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->isVisible());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(principal->findChild<QLabel*>(QStringLiteral("Label1")), &enter);
    EXPECT_TRUE(twin->isVisible());
}

// A calculator whose computation meets a database failure after it set the hourglass.
class CalculadoraQueFalha : public JanelaCalculadora {
  public:
    CalculadoraQueFalha()
        : JanelaCalculadora(QStringLiteral("CalculadoraQueFalha"), Variante{}, ConfiguracaoRegional::brasil(),
                            nullptr)
    {
        Calcula = botaoCalcula(3630);
        BT_Abandona = botaoAbandona(6390);
        defineOrdemFoco({Calcula, BT_Abandona});
        carrega();
    }

    QPushButton* Calcula;
    QPushButton* BT_Abandona;
    int calculos = 0;

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override { return std::nullopt; }

    void calcula() override
    {
        ++calculos;
        setHourglass();
        throw DatabaseError(erro_banco::kArquivoEmUso, QStringLiteral("O arquivo DADOS32.MDB está em uso."));
    }
};

TEST_F(ExcecaoEmEvento, AFailureInTheSlotOfAClickedButtonBecomesABoxAndTheWindowGoesOn)
{
    CalculadoraQueFalha janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    // A real click: the button's clicked signal reaches the slot, whose work throws.
    QTest::mouseClick(janela.Calcula, Qt::LeftButton);
    EXPECT_EQ(janela.calculos, 1);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(caixas[0].texto,
              QStringLiteral("Ocorreu um erro inesperado: 3051: O arquivo DADOS32.MDB está em uso."));
    EXPECT_FALSE(hourglassShown());

    // The slot handles the failure itself: a click made outside any event delivery, where the
    // application's net cannot stop anything, shows the same box and lets nothing out.
    EXPECT_NO_THROW(janela.Calcula->click());
    EXPECT_EQ(janela.calculos, 2);
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].texto, caixas[0].texto);

    // Alive and responsive: a later event arrives and the window still closes by "Sair".
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(entregaOutroEvento(&janela));
    QTest::mouseClick(janela.BT_Abandona, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
}

}  // namespace
}  // namespace zev
