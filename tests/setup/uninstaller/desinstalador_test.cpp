// The uninstaller in a temporary installation: its window's layout and twins, No and Cancelar that
// leave everything, Yes that empties the program folder but for the uninstaller and sub-folders, takes
// the shortcuts and the group away and leaves the registry (its removal entry included), the data folder
// and link targets alone.
#include "common/AmbienteTeste.h"
#include "platform/core/RaizesSistema.h"
#include "platform/core/RegistroSistema.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/RotuloClicavel.h"
#include "platform/forms/Twips.h"
#include "setup/comum/AtalhosShell.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/uninstaller/Desinstalar.h"
#include "setup/uninstaller/RemoveInstalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

const QString kHklm = QStringLiteral("HKEY_LOCAL_MACHINE");
// The confirmation the uninstaller shows before it removes anything; its text must match exactly,
// doubled question mark included.
const QString kPergunta =
    QStringLiteral("Atenção: Você perderá todas as informações do sistema. Deseja continuar ??");
const QString kConcluido = QStringLiteral("Desinstalação concluída com sucesso");

// A temporary installation: the home with its menu and desktop, the system root with the registry
// store, the program folder with the uninstaller and a separate data folder. Every box is recorded
// and answered with `resposta`.
class Desinstalador : public ::testing::Test {
  protected:
    // ambiente is emplaced before any path is built, so the shortcuts, desktop entries and
    // registry store that instala writes all land under root. The handler answers every box with
    // resposta, which a test may change before it clicks.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ambiente.emplace(home, root.filePath(QStringLiteral("sistema")));
        programa = root.filePath(QStringLiteral("Zev7kq"));
        dados = root.filePath(QStringLiteral("Dados"));
        ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(dados));

        setProgramTitle(QStringLiteral("Desinstalador"));
        installMessageHandler([this](const Mensagem& m) {
            caixas.append(m);
            return resposta;
        });
    }
    // The handler is cleared first because it captures this; ambiente is then reset while root and
    // its folders still exist.
    void TearDown() override
    {
        installMessageHandler({});
        ambiente.reset();
    }

    // What the installer leaves: the program folder's files, its Backup folder, the data folder, the
    // shortcuts and the group, and a registry store with the keys it writes.
    void instala(const QString& nomeDesinstalador = QStringLiteral("Desinstalador"))
    {
        // Each file's content is its own name, so none is empty.
        for (const char* name : {"ZEV7KQ", "Update", "LOGON32.MDB", "DADOS32.MDB", "IND0001.MDB",
                                 "ZEV7KQ.rpt", "LeiaMe.txt", "ATUALIZACAO.TXT", "1024x768.jpg", ".oculto"})
            teste::escreveArquivo(programa + u'/' + QString::fromLatin1(name), name);
        // The uninstaller's name comes in as a parameter so the Yes test can vary its case and
        // still expect exactly that file to remain.
        teste::escreveArquivo(programa + u'/' + nomeDesinstalador, "desinstalador");
        // Only ZEV7KQ is made executable by its owner; it is the target of both program shortcuts.
        QFile::setPermissions(programa + QStringLiteral("/ZEV7KQ"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A sub-folder of the program folder, which Yes must leave with its file.
        teste::escreveArquivo(programa + QStringLiteral("/Backup/MSVCRT.DLL"), "backup");
        teste::escreveArquivo(dados + QStringLiteral("/IND0002.MDB"), "indice");
        teste::escreveArquivo(dados + QStringLiteral("/DADOS32.MDB"), "dados");
        // Links out of the program folder: deleted as links, their targets stay.
        ASSERT_TRUE(
            QFile::link(dados + QStringLiteral("/IND0002.MDB"), programa + QStringLiteral("/IND0002.MDB")));
        // A link to the whole data folder: removing it must not reach the files inside dados.
        ASSERT_TRUE(QFile::link(dados, programa + QStringLiteral("/Dados")));

        // The group the three menu shortcuts below are created in; after Yes its directory entry
        // and merged menu file are gone.
        ASSERT_TRUE(fCreateShellFolder(QStringLiteral("ZEV 7KQ")));
        ASSERT_TRUE(fCreateShellLink(QStringLiteral("ZEV 7KQ"), QStringLiteral("ZEV 7KQ"),
                                     programa + QStringLiteral("/ZEV7KQ"), QString()));
        ASSERT_TRUE(fCreateShellLink(QStringLiteral("ZEV 7KQ"), QStringLiteral("Desinstalar o ZEV 7KQ"),
                                     programa + u'/' + nomeDesinstalador, QString()));
        ASSERT_TRUE(fCreateShellLink(QStringLiteral("ZEV 7KQ"), QStringLiteral("Leia Me"),
                                     programa + QStringLiteral("/LeiaMe.txt"), QString()));
        // This folder name reaches the desktop; after Yes the desktop must hold Outro.desktop
        // alone.
        ASSERT_TRUE(fCreateShellLink(QStringLiteral("..\\..\\Desktop"), QStringLiteral("ZEV 7KQ"),
                                     programa + QStringLiteral("/ZEV7KQ"), QString()));
        // An unrelated desktop entry that the uninstaller must leave.
        teste::escreveArquivo(home + QStringLiteral("/Desktop/Outro.desktop"));

        // The store file is read byte for byte before and after each run, so writing these keys
        // lets the tests see that nothing in it changes.
        RegistroSistema store;
        ASSERT_TRUE(store.criaChave(kHklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\DAO350")));
        ASSERT_TRUE(store.criaChave(kHklm, ChaveVersaoAtual() + QStringLiteral("\\Uninstall\\Zev7kq")));
        ASSERT_TRUE(store.gravaValor(kHklm, ChaveVersaoAtual() + QStringLiteral("\\Uninstall\\Zev7kq"),
                                     QStringLiteral("UninstallString"), programa + u'/' + nomeDesinstalador));
    }

    // ASSERT_NE in a void helper only returns from the helper, so the calling test carries on
    // after a missing label, already marked failed.
    void clica(Desinstalar& janela, const char* name)
    {
        auto* label = janela.findChild<RotuloClicavel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        QTest::mouseClick(label, Qt::LeftButton);
    }

    QTemporaryDir root;
    QString home = root.filePath(QStringLiteral("casa"));
    std::optional<teste::AmbienteTemporario> ambiente;
    QString programa, dados;
    QList<Mensagem> caixas;
    // true answers Yes to every box, the question included, unless a test sets it false.
    bool resposta = true;
};

TEST_F(Desinstalador, WindowLayoutAndHoverTwins)
{
    // Expected position: the primary screen's top-left plus half the free space; for a 1920-pixel
    // screen and a 600-pixel window, x is 660 past the left edge.
    Desinstalar janela(programa);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("ZEV Morvatel - Desinstalar"));
    EXPECT_EQ(janela.size(), twipsSize(8940, 6735));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(janela.pos(), screen.topLeft() + QPoint((screen.width() - janela.width()) / 2,
                                                      (screen.height() - janela.height()) / 2));

    // Each clickable caption has a twin of the same text placed 30 twips right and down, hidden
    // until the pointer enters the caption.
    const struct {
        const char* label;
        const char* twin;
        QString caption;
        QPoint twips;
    } pares[] = {
        {"lblInstall", "Label1", QStringLiteral("Desinstalar o ZEV 7KQ"), {3450, 2670}},
        {"cmdEnd", "Label2", QStringLiteral("Cancelar"), {7530, 6240}},
    };
    for (const auto& p : pares) {
        SCOPED_TRACE(p.label);
        auto* label = janela.findChild<RotuloClicavel*>(QString::fromLatin1(p.label));
        auto* twin = janela.findChild<RotuloClicavel*>(QString::fromLatin1(p.twin));
        ASSERT_TRUE(label && twin);
        EXPECT_EQ(label->text(), p.caption);
        EXPECT_EQ(twin->text(), p.caption);
        EXPECT_EQ(label->pos(), QPoint(twips(p.twips.x()), twips(p.twips.y())));
        EXPECT_EQ(twin->pos(), QPoint(twips(p.twips.x() + 30), twips(p.twips.y() + 30)));
        EXPECT_TRUE(label->font().bold());
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 13.5);
        EXPECT_TRUE(janela.rect().contains(label->geometry())) << "the caption fits the window";

        // Enter on the caption shows the twin; a move over the window at (2, 2), away from both
        // labels, hides it again.
        EXPECT_FALSE(twin->isVisible());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(label, &enter);
        EXPECT_TRUE(twin->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&janela, &move);
        EXPECT_FALSE(twin->isVisible());
    }
}

// With resposta false each of the four labels ends the uninstaller once; only the install caption
// and its twin ask first, and neither path removes anything.
TEST_F(Desinstalador, NoAndCancelarLeaveEverythingAndEnd)
{
    instala();
    const QStringList antes = teste::arvore(root.path());
    const QByteArray registro = teste::leArquivo(arquivoRegistro());
    resposta = false;
    for (const char* name : {"lblInstall", "Label1", "cmdEnd", "Label2"}) {
        SCOPED_TRACE(name);
        caixas.clear();
        Desinstalar janela(programa);
        janela.show();
        QSignalSpy fim(&janela, &Desinstalar::encerrado);
        clica(janela, name);
        EXPECT_EQ(fim.count(), 1);
        // Label1 is the twin of lblInstall and behaves as it does; cmdEnd and Label2 end without
        // asking.
        const bool asks = QByteArray(name) == "lblInstall" || QByteArray(name) == "Label1";
        ASSERT_EQ(caixas.size(), asks ? 1 : 0);
        if (asks) {
            EXPECT_EQ(caixas[0].texto, kPergunta);
            EXPECT_EQ(caixas[0].icone, IconeMensagem::Erro);
            EXPECT_TRUE(caixas[0].simNao);
            EXPECT_EQ(caixas[0].titulo, QStringLiteral("Desinstalador"));
        }
        // A click on the install caption after the end must neither ask again nor emit encerrado a
        // second time.
        clica(janela, "lblInstall");
        EXPECT_EQ(fim.count(), 1) << "the uninstaller has ended: nothing more happens";
        EXPECT_TRUE(janela.close()) << "the program's quit closes the window";
        EXPECT_EQ(fim.count(), 1);
        // The whole tree under root and the registry store must equal what was taken right after
        // instala.
        EXPECT_EQ(teste::arvore(root.path()), antes);
        EXPECT_EQ(teste::leArquivo(arquivoRegistro()), registro);
    }
}

TEST_F(Desinstalador, YesRemovesTheInstallationButTheUninstallerSubFoldersAndWhatLiesOutside)
{
    for (const QString& nome : {QStringLiteral("Desinstalador"), QStringLiteral("DESINSTALADOR")}) {
        SCOPED_TRACE(nome.toStdString());
        // root is emptied and rebuilt each round, so the upper-case name starts from a fresh
        // installation and not from what the first round left.
        QDir(root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(dados) && QDir().mkpath(home));
        caixas.clear();
        instala(nome);
        const QStringList dadosAntes = teste::arvore(dados);
        const QByteArray registro = teste::leArquivo(arquivoRegistro());

        Desinstalar janela(programa);
        janela.show();
        QSignalSpy fim(&janela, &Desinstalar::encerrado);
        // The twin does the removal too. Everything it does has finished by the time the click
        // returns, since the checks follow with no wait.
        clica(janela, "Label1");

        // Only the uninstaller, under the case it was given, and the Backup folder with its file
        // remain; the links are gone while their targets stay.
        EXPECT_EQ(teste::arvore(programa),
                  (QStringList{QStringLiteral("Backup"), QStringLiteral("Backup/MSVCRT.DLL"), nome}));
        EXPECT_EQ(teste::leArquivo(programa + u'/' + nome), "desinstalador");
        EXPECT_EQ(teste::arvore(dados), dadosAntes);
        EXPECT_EQ(teste::leArquivo(dados + QStringLiteral("/IND0002.MDB")), "indice");
        // The registry, removal entry included, is left as it is: this platform keeps no removal entry.
        EXPECT_EQ(teste::leArquivo(arquivoRegistro()), registro);

        // The shortcuts and the group are gone; another desktop entry stays.
        const QString applications = home + QStringLiteral("/.local/share/applications");
        EXPECT_FALSE(QFileInfo::exists(applications + QStringLiteral("/ZEV 7KQ")));
        EXPECT_EQ(teste::arvore(home + QStringLiteral("/.local/share/desktop-directories")), QStringList{});
        EXPECT_EQ(teste::arvore(home + QStringLiteral("/.config/menus/applications-merged")), QStringList{});
        EXPECT_EQ(teste::arvore(home + QStringLiteral("/Desktop")),
                  QStringList{QStringLiteral("Outro.desktop")});

        // Both captions read Aguarde... once the removal has run.
        EXPECT_EQ(janela.findChild<RotuloClicavel*>(QStringLiteral("lblInstall"))->text(),
                  QStringLiteral("Aguarde..."));
        EXPECT_EQ(janela.findChild<RotuloClicavel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("Aguarde..."));
        // Exactly two boxes: the question, then the completion notice with no icon, no yes/no and
        // the program title.
        ASSERT_EQ(caixas.size(), 2);
        EXPECT_EQ(caixas[0].texto, kPergunta);
        EXPECT_EQ(caixas[1].texto, kConcluido);
        EXPECT_EQ(caixas[1].icone, IconeMensagem::Nenhum);
        EXPECT_FALSE(caixas[1].simNao);
        EXPECT_EQ(caixas[1].titulo, QStringLiteral("Desinstalador"));
        EXPECT_EQ(fim.count(), 1);
        // The program quits on encerrado, which closes every window: this one must let it.
        EXPECT_TRUE(janela.close());
        EXPECT_EQ(fim.count(), 1);
    }
}

// Calls the removal routine directly; its callback stands for the window's events and runs before
// each listed entry.
TEST_F(Desinstalador, AnEntryThatCannotBeDeletedIsPassedOver)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        teste::escreveArquivo(programa + u'/' + QString::fromLatin1(name));
    // Before each entry the window's events run; here they take b.txt away and put a non-empty folder
    // in place of c.txt, so both deletions fail on their own terms.
    int eventos = 0;
    // The first call, before a.txt, removes b.txt and puts a folder with a file where c.txt was.
    // b.txt then fails as missing and c.txt as a non-empty folder, yet a.txt and d.txt are still
    // removed.
    ApagaArquivosDaPasta(programa, [&] {
        if (++eventos == 1) {
            QFile::remove(programa + QStringLiteral("/b.txt"));
            QFile::remove(programa + QStringLiteral("/c.txt"));
            teste::escreveArquivo(programa + QStringLiteral("/c.txt/dentro"));
        }
    });
    // Four calls for four entries: the callback still runs for the two whose deletion fails.
    EXPECT_EQ(eventos, 4) << "once for every entry listed";
    EXPECT_EQ(teste::arvore(programa),
              (QStringList{QStringLiteral("c.txt"), QStringLiteral("c.txt/dentro")}));

    // A relative or empty folder names no installation: nothing is listed.
    eventos = 0;
    // An empty folder and the relative Zev7kq list no entry, so the callback never runs.
    ApagaArquivosDaPasta(QString(), [&] { ++eventos; });
    ApagaArquivosDaPasta(QStringLiteral("Zev7kq"), [&] { ++eventos; });
    EXPECT_EQ(eventos, 0);
}

}  // namespace
}  // namespace zev
