// The main window: background choice, menus, opening windows, the manual, the site and the file
// reorganisation.
#include "common/PastaTeste.h"
#include "platform/forms/AbreNoSistema.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/FundoMenu.h"
#include "shell/core/Globais.h"
#include "shell/ui/Enderecos.h"
#include "shell/ui/MenuPrincipal.h"
#include "shell/ui/Sobre.h"
#include "shell/ui/support/ProgramaEm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace zev {
namespace {

// One row of the background table: the screen height and width in twips, and the picture expected
// for them. The name only labels the case.
struct Fundo {
    const char* name;
    float height, width;
    const char* picture;
};

// Lets googletest print a case by its name, not as raw bytes, when it fails.
void PrintTo(const Fundo& c, std::ostream* os)
{
    *os << c.name;
}

class FundoTest : public ::testing::TestWithParam<Fundo> {};

// escolheFundo takes the height first and then the width, the same order as the fields.
TEST_P(FundoTest, ChosenFromTheScreenInTwips)
{
    EXPECT_EQ(escolheFundo(GetParam().height, GetParam().width), QString::fromLatin1(GetParam().picture));
}

// The case names give pixels and the values give twips at 15 a pixel, so 600 rows are 9000 twips.
// The table sets these boundaries: a width of 16000 still gives 1024x768, but 16001 moves to
// 1280x768. A height of exactly 11900 gives no picture at all. A height just under 9500 gives
// 800x600 however wide the screen is. 1366 wide (20490) shares the 1280x768 picture, and a height
// of 15360 shares the 1280x800 one.
INSTANTIATE_TEST_SUITE_P(Telas, FundoTest,
                         ::testing::Values(Fundo{"Tela800x600", 9000, 12000, "800x600.jpg"},
                                           Fundo{"Tela1024x768", 11520, 15360, "1024x768.jpg"},
                                           Fundo{"Tela1280x768", 11520, 19200, "1280x768.jpg"},
                                           Fundo{"Tela1366x768", 11520, 20490, "1280x768.jpg"},
                                           Fundo{"Tela1280x800", 12000, 19200, "1280x800.jpg"},
                                           Fundo{"Tela1280x1024", 15360, 19200, "1280x800.jpg"},
                                           Fundo{"AlturaExata11900", 11900, 19200, ""},
                                           Fundo{"Altura9500Largura16000", 9500, 16000, "1024x768.jpg"},
                                           Fundo{"Altura9500Largura16001", 9500, 16001, "1280x768.jpg"},
                                           Fundo{"LogoAbaixoDe9500", 9499.5f, 30000, "800x600.jpg"}),
                         [](const ::testing::TestParamInfo<Fundo>& caso) {
                             // googletest appends this to the test name, so every case name must
                             // be unique and usable as an identifier.
                             return std::string(caso.param.name);
                         });

// The captions of a menu, "-" for a separator.
QStringList captions(const QMenu* menu)
{
    // Each separator is written as "-", so the expected lists below pin down where every separator
    // falls as well as the captions.
    QStringList result;
    for (const QAction* action : menu->actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

class MenuPrincipalTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Every box is recorded instead of being shown, and the fixture's answer is returned as
        // the user's reply. A test sets answer to false to reply No to a question.
        installMessageHandler([this](const Mensagem& mensagem) {
            boxes.push_back(mensagem);
            return answer;
        });
        // URLs are recorded and reported as opened, so no manual or site is really launched.
        setAbridorSistema([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Both lambdas capture this, so empty handlers go back in before the fixture is destroyed.
        installMessageHandler({});
        setAbridorSistema({});
        // Resets the pointer, so an hourglass left behind by one test cannot make hourglassShown()
        // true in the next.
        setDefaultPointer();
    }

    // programa is built from pasta.path(), and members are initialised in declaration order, so
    // pasta must stay declared first. The manual and the work files are looked for in this folder.
    teste::PastaTeste pasta;
    teste::ProgramaEm programa{pasta.path()};
    std::vector<Mensagem> boxes;
    std::vector<QUrl> opened;
    // This value is the reply to every box, including the question before reorganising.
    bool answer = true;
};

TEST_F(MenuPrincipalTest, CaptionMenusAndShortcutsAreExact)
{
    MenuPrincipal menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("ZEV 7KQ - Calculadora Financeira (Versão 2014)"));
    // Only the bar's own menus are counted; submenus nested inside them are not.
    const QList<QMenu*> menus = menu.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->title(), QStringLiteral("&Cálculos"));
    EXPECT_EQ(menus[0]->objectName(), QStringLiteral("mnuOutros"));
    EXPECT_EQ(captions(menus[0]), (QStringList{"Reajuste de Aluguel",
                                               "-",
                                               "Devolução de Caução",
                                               "-",
                                               "Pagamento de Prestação em Atraso",
                                               "Pagamento Antecipado de Prestação",
                                               "-",
                                               "Financiamento de Veículos",
                                               "-",
                                               "Taxa de Juros Efetiva",
                                               "-",
                                               "Atualização Monetária com Taxa Fixa",
                                               "-",
                                               "Calculadora Financeira",
                                               "-",
                                               "Conversão de Taxas",
                                               "-",
                                               "Intervalo entre Datas",
                                               "Adição/Subtração de Data",
                                               "-",
                                               "Sair"}));
    EXPECT_EQ(menus[1]->title(), QStringLiteral("Aj&uda"));
    EXPECT_EQ(menus[1]->objectName(), QStringLiteral("mnuSobreOZev"));
    EXPECT_EQ(captions(menus[1]),
              (QStringList{"Manual do Programa", "-", "Reorganizar Arquivos", "-", "Conectar ao Site da ZEV",
                           "-", "Atualização On-line", "-", "Sobre o ZEV 7KQ"}));
    // Across both menus, the item named mnuArquivosSai is the only one with a shortcut, Ctrl+S.
    // Every other item must have none.
    for (const QMenu* m : menus)
        for (const QAction* action : m->actions()) {
            if (action->objectName() == QLatin1String("mnuArquivosSai"))
                EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
            else
                EXPECT_TRUE(action->shortcut().isEmpty()) << qPrintable(action->text());
        }
}

// An item that opens a window is disabled until a factory is registered under its name. Items that
// act on their own are enabled from the start.
TEST_F(MenuPrincipalTest, ItemsWithoutAWindowAreDisabledUntilRegistered)
{
    MenuPrincipal menu;
    for (const char* name :
         {"mnuAluguel", "mnuCalcao", "mnuPrestAtraso", "mnuAntecipado", "mnuVeiculos", "mnuTxEfetiva",
          "mnuAtuTxFixa", "mnuCalcFin", "mnuConvTx", "mnuCalc_Data", "mnuDataAdicao", "mnuNovoAOL"})
        EXPECT_FALSE(menu.item(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"mnuArquivosSai", "mnuAjuda", "mnuReorganiza", "mnuConectar", "mnuSobre"})
        EXPECT_TRUE(menu.item(QLatin1String(name))->isEnabled()) << name;
    // The factory is given the main window as parent and returns a new dialog.
    menu.registraJanela(QStringLiteral("mnuPrestAtraso"),
                        [](QWidget* parent) { return new QDialog(parent); });
    EXPECT_TRUE(menu.item(QStringLiteral("mnuPrestAtraso"))->isEnabled());
}

// trigger() returns only after the dialog closes. The zero-delay timer therefore runs inside the
// modal loop: it checks that the dialog is the active modal widget and then closes it. Two
// triggers give two factory calls, one window per opening. Both QPointers end up null, which shows
// each window was deleted after closing. The hourglass is on while the factory runs and off
// afterwards.
TEST_F(MenuPrincipalTest, CalculatorOpensModallyWithTheHourglassAndIsReleasedWhenItCloses)
{
    MenuPrincipal menu;
    int created = 0;
    std::vector<QPointer<QDialog>> windows;
    bool hourglassAtOpening = false;
    menu.registraJanela(QStringLiteral("mnuPrestAtraso"), [&](QWidget* parent) {
        ++created;
        hourglassAtOpening = hourglassShown();
        auto* dialog = new QDialog(parent);
        windows.emplace_back(dialog);
        // With the dialog as the timer's context, the check is dropped if the dialog is already
        // gone.
        QTimer::singleShot(0, dialog, [dialog] {
            EXPECT_TRUE(dialog->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
            dialog->close();
        });
        return dialog;
    });
    menu.item(QStringLiteral("mnuPrestAtraso"))->trigger();
    menu.item(QStringLiteral("mnuPrestAtraso"))->trigger();
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(hourglassAtOpening);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_TRUE(windows[0].isNull());
    EXPECT_TRUE(windows[1].isNull());
    EXPECT_FALSE(hourglassShown());
}

// This window's factory runs once, and the same dialog is shown again on the second opening.
TEST_F(MenuPrincipalTest, UpdateWindowIsKeptBetweenOpenings)
{
    MenuPrincipal menu;
    int created = 0;
    menu.registraJanela(QStringLiteral("mnuNovoAOL"), [&](QWidget* parent) {
        ++created;
        return new QDialog(parent);
    });
    for (int i = 0; i < 2; ++i) {
        // The timer is queued before trigger() because trigger() blocks in the modal loop. It
        // closes whichever window is modal at that moment.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        menu.item(QStringLiteral("mnuNovoAOL"))->trigger();
    }
    EXPECT_EQ(created, 1);
}

// The Tag "*" marks that the first activation has been handled. At that point Image1 takes the
// window's frame size.
TEST_F(MenuPrincipalTest, Image1TakesTheWindowSizeAtTheFirstActivationOnly)
{
    MenuPrincipal menu;
    menu.resize(640, 480);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return menu.Image1->property("Tag").toString() == QLatin1String("*"); }));
    const QSize first = menu.Image1->size();
    EXPECT_EQ(first, menu.frameGeometry().size());
    // Resizing, moving to another window and activating again must leave Image1 at its first size.
    // The hourglass set here is expected to be gone after the reactivation.
    setHourglass();
    menu.resize(800, 600);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }));
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isActiveWindow(); }));
    EXPECT_EQ(menu.Image1->size(), first);
    EXPECT_FALSE(hourglassShown());
}

TEST_F(MenuPrincipalTest, BackgroundPictureIsShownAndAPictureDecodedAfterTheActivationKeepsTheWindowSize)
{
    // The picture name comes from the real primary screen in twips, so the saved file is the one
    // the window will look for. A screen that maps to no picture, such as a height of 11900 twips,
    // stops the test at the assert.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QString name =
        escolheFundo(float(toTwips(screen->geometry().height())), float(toTwips(screen->geometry().width())));
    ASSERT_FALSE(name.isEmpty());
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // The picture is saved before the window is built, since fundo() already reports the name
    // right after construction.
    ASSERT_TRUE(picture.save(pasta.file(name), "JPG"));

    MenuPrincipal menu;
    EXPECT_EQ(menu.fundo(), name);
    menu.resize(640, 480);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return menu.Image1->property("Tag").toString() == QLatin1String("*") &&
               !menu.Image1->pixmap().isNull();
    }));
    // The pixmap keeps the picture's own 120x90, while the label keeps the window's frame size.
    EXPECT_EQ(menu.Image1->pixmap().size(), QSize(120, 90));
    EXPECT_EQ(menu.Image1->size(), menu.frameGeometry().size());
}

// The box text carries the full path in the program folder. The title's trailing space is part of
// the exact text.
TEST_F(MenuPrincipalTest, MissingManualGivesItsErrorBox)
{
    MenuPrincipal menu;
    menu.item(QStringLiteral("mnuAjuda"))->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(boxes[0].titulo, QStringLiteral("Atenção: Manual Inexistente "));
    EXPECT_EQ(boxes[0].texto, QStringLiteral("Arquivo '") + pasta.file(QStringLiteral("MANUAL_ZEV7KQ.DOC")) +
                                  QStringLiteral("' não encontrado !!!"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(MenuPrincipalTest, ManualAndSiteOpenWithTheDesktop)
{
    // An empty file is enough for the manual to count as present.
    QFile manual(pasta.file(QStringLiteral("MANUAL_ZEV7KQ.DOC")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    MenuPrincipal menu;
    menu.item(QStringLiteral("mnuAjuda"))->trigger();
    menu.item(QStringLiteral("mnuConectar"))->trigger();
    EXPECT_TRUE(boxes.empty());
    // URLs are recorded in trigger order: the manual as a local file URL, then the site.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(pasta.file(QStringLiteral("MANUAL_ZEV7KQ.DOC"))));
    EXPECT_EQ(opened[1], QUrl(EnderecoSite()));
    EXPECT_FALSE(hourglassShown());
}

// The about box is shown without blocking. OK hides it, and the next trigger shows the same
// instance again.
TEST_F(MenuPrincipalTest, AboutBoxIsModelessAndTheSameWindowComesBack)
{
    MenuPrincipal menu;
    menu.show();
    menu.item(QStringLiteral("mnuSobre"))->trigger();
    Sobre* first = menu.sobre();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    first->OK->click();
    EXPECT_FALSE(first->isVisible());
    menu.item(QStringLiteral("mnuSobre"))->trigger();
    EXPECT_EQ(menu.sobre(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(hourglassShown());
}

// A failing ASSERT here returns only from this helper, not from the calling test.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Answering No leaves every work file in place. Only the Yes/No question is shown.
TEST_F(MenuPrincipalTest, ReorganisationAnsweredNoChangesNothing)
{
    touch(pasta.file(QStringLiteral("TEMPO01.TMP")));
    answer = false;
    MenuPrincipal menu;
    menu.item(QStringLiteral("mnuReorganiza"))->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icone, IconeMensagem::Pergunta);
    EXPECT_TRUE(boxes[0].simNao);
    EXPECT_EQ(boxes[0].titulo, QStringLiteral("Reorganização de Arquivos"));
    EXPECT_TRUE(boxes[0].texto.endsWith(QStringLiteral("\r\rDeseja iniciar agora ?")));
    EXPECT_TRUE(QFile::exists(pasta.file(QStringLiteral("TEMPO01.TMP"))));
}

TEST_F(MenuPrincipalTest, ReorganisationDeletesOnlyTheWorkFiles)
{
    for (const char* name : {"TEMPO01.TMP", "tempo0abc", "Tempo09.x.y"})
        touch(pasta.file(QLatin1String(name)));
    touch(pasta.file(QStringLiteral("TEMPO1.TMP")));
    touch(pasta.file(QStringLiteral("XTEMPO01.TMP")));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("TEMPO0PASTA")));
    MenuPrincipal menu;
    QSignalSpy unloaded(&menu, &MenuPrincipal::descarregada);
    menu.item(QStringLiteral("mnuReorganiza"))->trigger();

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].icone, IconeMensagem::Informacao);
    EXPECT_EQ(boxes[1].titulo, QStringLiteral("Reorganização de Arquivos"));
    EXPECT_EQ(boxes[1].texto, QStringLiteral("Operação Completada com Sucesso ..."));
    QStringList left = QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{"DADOS32.MDB", "LOGON32.MDB", "TEMPO0PASTA", "TEMPO1.TMP", "XTEMPO01.TMP",
                                 "ZEV7KQ.rpt"}));
    EXPECT_EQ(unloaded.count(), 0);
    EXPECT_FALSE(hourglassShown());
}

TEST_F(MenuPrincipalTest, ReorganisationFailureShowsItsBoxAndUnloadsTheWindow)
{
    touch(pasta.file(QStringLiteral("TEMPO01.TMP")));
    touch(pasta.file(QStringLiteral("TEMPO02.TMP")));
    // The test expects this owner-read-only file to make the reorganisation fail.
    QFile::setPermissions(pasta.file(QStringLiteral("TEMPO02.TMP")), QFileDevice::ReadOwner);
    MenuPrincipal menu;
    menu.show();
    QSignalSpy unloaded(&menu, &MenuPrincipal::descarregada);
    menu.item(QStringLiteral("mnuReorganiza"))->trigger();

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].icone, IconeMensagem::Informacao);
    EXPECT_EQ(boxes[1].titulo, QStringLiteral("Erro durante o processamento !!!! "));
    EXPECT_EQ(boxes[1].texto, QStringLiteral("Verifique se algum usuário está usando o Programa ..."));
    // After the error box, descarregada is emitted once.
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(QFile::exists(pasta.file(QStringLiteral("TEMPO01.TMP"))));  // deleted before the error
    EXPECT_TRUE(QFile::exists(pasta.file(QStringLiteral("TEMPO02.TMP"))));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(MenuPrincipalTest, ReorganisationOfAMissingDataFolderFails)
{
    // The global data path is pointed at a folder that does not exist. The error box then follows
    // the question.
    CaminhoDados = pasta.file(QStringLiteral("nao-existe"));
    MenuPrincipal menu;
    menu.item(QStringLiteral("mnuReorganiza"))->trigger();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].titulo, QStringLiteral("Erro durante o processamento !!!! "));
}

}  // namespace
}  // namespace zev
