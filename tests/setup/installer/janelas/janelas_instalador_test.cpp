// The installer's windows offscreen: the destination dialog's refusals, proposals and folder creation,
// the refused installer drive, the read-me viewer's pages and the main screen's hover twins.
#include "platform/forms/Mensagens.h"
#include "setup/installer/FrmLocal.h"
#include "setup/installer/JanelasInstalador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

// A temporary home (the installer's drive, holding the medium) and a folder outside it; every box is
// recorded and answered with `resposta`.
class Instalador : public ::testing::Test {
  protected:
    // HOME is pointed at the temporary folder that holds the medium, so the destination dialog
    // treats home as the installer's own drive.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && fora.isValid());
        m_previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        midia = home.filePath(QStringLiteral("midia"));
        ASSERT_TRUE(QDir().mkpath(midia + QStringLiteral("/App")));
        // Every box is expected to carry this title.
        setProgramTitle(QStringLiteral("Instalador"));
        installMessageHandler([this](const Mensagem& m) {
            caixas.append(m);
            // Answering with resposta lets a test choose the reply to a yes/no question before it
            // clicks.
            return resposta;
        });
    }
    void TearDown() override
    {
        installMessageHandler({});
        qputenv("HOME", m_previousHome);
    }

    // A fatal assertion here only leaves clica, so the calling test goes on after a missing
    // button.
    void clica(QWidget* dialog, const char* name)
    {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    QTemporaryDir home;
    QTemporaryDir fora;
    QString midia;
    QList<Mensagem> caixas;
    bool resposta = false;

  private:
    QByteArray m_previousHome;
};

TEST_F(Instalador, DestinationDialogRefusesEmptyAndIncompletePaths)
{
    // An empty path gets the "type the folder name" message; a bare name or a drive alone ("C:")
    // gets the "type the full path with its drive" message.
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Digite o nome da pasta !")},
        {QStringLiteral("Zev7kq"),
         QStringLiteral("Digite o caminho completo da pasta, inclusive com o unidade. Ex.: C:\\XXX.")},
        {QStringLiteral("C:"),
         QStringLiteral("Digite o caminho completo da pasta, inclusive com o unidade. Ex.: "
                        "C:\\XXX.")},
    };
    // A fresh dialog is used for each case; a refusal shows exactly one error box, keeps the
    // dialog open and leaves the typed text as it was.
    for (const auto& c : cases) {
        caixas.clear();
        frmLocal dialog(fora.filePath(QStringLiteral("Zev7kq")), midia);
        dialog.show();
        auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("txtcaminho"));
        text->setText(c.typed);
        clica(&dialog, "Command1");
        ASSERT_EQ(caixas.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(caixas[0].texto, c.message);
        EXPECT_EQ(caixas[0].icone, IconeMensagem::Erro);
        EXPECT_EQ(caixas[0].titulo, QStringLiteral("Instalador"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(text->text(), c.typed);
    }
}

TEST_F(Instalador, AFolderPickedInTheListIsProposedAndAcceptedWithoutAQuestion)
{
    ASSERT_TRUE(QDir(fora.path()).mkdir(QStringLiteral("Programas")));
    frmLocal dialog(fora.filePath(QStringLiteral("Zev7kq")), midia);
    dialog.show();
    auto* list = dialog.findChild<ListaPastas*>(QStringLiteral("Dir"));
    EXPECT_EQ(list->pasta(), QDir::cleanPath(fora.path())) << "the list opens on the destination's parent";
    const auto items = list->findItems(QStringLiteral("Programas"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Activating "Programas" proposes that folder plus the destination's last name, so
    // fora/Programas becomes fora/Programas/Zev7kq.
    Q_EMIT list->itemActivated(items[0]);
    const QString proposed = fora.filePath(QStringLiteral("Programas/Zev7kq"));
    EXPECT_EQ(dialog.caminho(), proposed);
    clica(&dialog, "Command1");
    // An existing folder is accepted with no box at all.
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.caminho(), proposed);
}

TEST_F(Instalador, AMissingFolderChainIsCreatedOnlyAfterYes)
{
    const QString target = fora.filePath(QStringLiteral("Nova/Pasta/Zev7kq"));
    // Answering no leaves the chain Nova/Pasta/Zev7kq unmade and the dialog open; answering yes
    // makes all three levels and closes the dialog.
    for (const bool yes : {false, true}) {
        caixas.clear();
        resposta = yes;
        frmLocal dialog(fora.filePath(QStringLiteral("Zev7kq")), midia);
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("txtcaminho"))->setText(target);
        clica(&dialog, "Command1");
        ASSERT_EQ(caixas.size(), 1);
        // The question's lines are separated with "\r\n".
        EXPECT_EQ(caixas[0].texto, QStringLiteral("A pasta de destino não existe. \r\n\r\n") + target +
                                       QStringLiteral("\r\n\r\nDeseja criar a nova pasta ?"));
        EXPECT_TRUE(caixas[0].simNao);
        EXPECT_EQ(QDir(target).exists(), yes);
        EXPECT_EQ(dialog.isVisible(), !yes);
    }
}

TEST_F(Instalador, TheInstallersOwnDriveIsNotAvailable)
{
    const QString destino = fora.filePath(QStringLiteral("Zev7kq"));
    frmLocal dialog(destino, midia);
    dialog.show();
    auto* drive = dialog.findChild<QComboBox*>(QStringLiteral("Drive"));
    // The home path appears in the drive list in cleaned form; picking it shows the refusal and
    // leaves caminho unchanged.
    const int homeIndex = drive->findText(QDir::cleanPath(home.path()));
    ASSERT_GE(homeIndex, 0);
    ASSERT_NE(drive->currentIndex(), homeIndex);
    drive->setCurrentIndex(homeIndex);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Local não disponível !!"));
    EXPECT_EQ(dialog.caminho(), destino);
}

TEST_F(Instalador, ReadMePagesShowSixteenItemsAndFollowTheScrollBar)
{
    QFile file(midia + QStringLiteral("/App/LeiaMe.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is split at its commas into three items; with the seventeen lines that follow
    // and a leading empty entry, the viewer holds 21 items.
    file.write("um, dois, três\n");
    for (int i = 4; i <= 20; ++i)
        file.write(QByteArray("item ") + QByteArray::number(i) + '\n');
    file.close();

    frmInforma viewer(midia);
    viewer.show();
    ASSERT_EQ(viewer.itens().size(), 21);
    auto* label = viewer.findChild<QLabel*>(QStringLiteral("lblInfo"));
    const QStringList first = label->text().split(u'\n');
    ASSERT_EQ(first.size(), 17);
    EXPECT_EQ(first.mid(0, 4), (QStringList{QString(), "um", "dois", "três"}));
    EXPECT_EQ(first.last(), QStringLiteral("item 16"));

    // Setting the scroll bar redraws the label at once: at 5, item 5 is on the second line and
    // item 20 is the last.
    viewer.findChild<QScrollBar*>(QStringLiteral("VScroll1"))->setValue(5);
    const QStringList scrolled = label->text().split(u'\n');
    ASSERT_EQ(scrolled.size(), 17);
    EXPECT_EQ(scrolled[1], QStringLiteral("item 5"));
    EXPECT_EQ(scrolled.last(), QStringLiteral("item 20"));
}

TEST_F(Instalador, MainScreenShowsTheDestinationAndHoverTwins)
{
    Menu menu;
    menu.show();
    auto* principal = new frmPrincipal(&menu, midia);
    principal->defineDestino(home.filePath(QStringLiteral("Zev7kq")));
    menu.mostraFilho(principal);
    for (const char* name : {"Selecionar0", "Selecionar1"})
        EXPECT_EQ(principal->findChild<QLabel*>(QString::fromLatin1(name))->text(),
                  home.filePath(QStringLiteral("Zev7kq")));
    auto* label = principal->findChild<QLabel*>(QStringLiteral("Label1"));
    auto* twin = principal->findChild<QLabel*>(QStringLiteral("Label2"));
    // The twin stays hidden until the pointer enters Label1, then appears 2 pixels right and 2
    // pixels down from it.
    EXPECT_FALSE(twin->isVisible());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label, &enter);
    EXPECT_TRUE(twin->isVisible());
    EXPECT_EQ(twin->pos() - label->pos(), QPoint(2, 2));
    // The move goes to the main screen itself, not to the label, and that alone hides the twin
    // again.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(principal, &move);
    EXPECT_FALSE(twin->isVisible());
}

}  // namespace
}  // namespace zev
