// The finished screen offscreen: its captions in each program, and what "Sair da Instalação" starts.
#include "setup/comum/RotinasInstalacao.h"
#include "setup/ui/FrmConcluido.h"
#include "setup/ui/MenuInstalacao.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

QString texto(const QWidget& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(Concluido, CaptionsOfEachProgram)
{
    const frmConcuido instalador(ProgramaConcluido::ZEVInstall);
    EXPECT_EQ(texto(instalador, "cmdEnd"), QStringLiteral("Parabéns"));
    EXPECT_EQ(texto(instalador, "Label1_0"), QStringLiteral("O ZEV 7KQ já está pronto para ser utilizado."));
    EXPECT_EQ(texto(instalador, "Label2"), QStringLiteral("Executar o Programa ao Sair da Instalação."));
    EXPECT_EQ(tituloMenuConcluido(ProgramaConcluido::ZEVInstall), QStringLiteral("Instalação do ZEV 7KQ"));

    const frmConcuido concluido(ProgramaConcluido::Concluido);
    EXPECT_EQ(texto(concluido, "Label1_0"),
              QStringLiteral("O ZEV Quilvane já está pronto para ser utilizado."));
    EXPECT_EQ(tituloMenuConcluido(ProgramaConcluido::Concluido),
              QStringLiteral("Instalação do ZEV Quilvane"));
    const auto* check = concluido.findChild<QCheckBox*>(QStringLiteral("Check1"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    const auto* fechar = concluido.findChild<QPushButton*>(QStringLiteral("Fechar"));
    ASSERT_NE(fechar, nullptr);
    EXPECT_EQ(fechar->text(), QStringLiteral("Sair da Instalação"));
    // The site's address, whole, beside the button and never over it (a click there must press it).
    const auto* site = concluido.findChild<QLabel*>(QStringLiteral("Label1_2"));
    ASSERT_NE(site, nullptr);
    EXPECT_FALSE(site->geometry().intersects(fechar->geometry()));
    EXPECT_LE(site->fontMetrics().horizontalAdvance(site->text()), site->contentsRect().width());
}

// The screen in its MDI parent, its Caminho a test child that writes a file and ends.
class Fechar : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        saida = pasta.filePath(QStringLiteral("iniciado.txt"));
        tela = new frmConcuido(ProgramaConcluido::ZEVInstall);
        tela->Caminho = CitaArgumento(QStringLiteral(ZEV_FILHO_TESTE)) + QStringLiteral(" sem-janela ") +
                        CitaArgumento(saida) + QStringLiteral(" pronto");
        menu.mostraFilho(tela);
        menu.show();
    }

    // Presses the button (by Enter when porEnter) and returns whether the program was told to end.
    bool sai(bool porEnter = false)
    {
        QSignalSpy encerrou(tela, &frmConcuido::encerrar);
        if (porEnter)
            QTest::keyClick(tela->findChild<QCheckBox*>(QStringLiteral("Check1")), Qt::Key_Return);
        else
            tela->findChild<QPushButton*>(QStringLiteral("Fechar"))->click();
        return encerrou.count() == 1;
    }

    QTemporaryDir pasta;
    QString saida;
    Menu menu;
    frmConcuido* tela = nullptr;
};

TEST_F(Fechar, TickedStartsTheProgramAndWaitsForItWithBothWindowsHidden)
{
    EXPECT_TRUE(sai());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(tela->isVisible());
    // The wait returned only once the child had written its arguments and ended.
    QFile out(saida);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("pronto\n"));
}

TEST_F(Fechar, EnterPressesTheDefaultButton)
{
    EXPECT_TRUE(sai(true));
    EXPECT_TRUE(QFile::exists(saida));
}

TEST_F(Fechar, ClearedStartsNothing)
{
    tela->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(false);
    EXPECT_TRUE(sai());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(QFile::exists(saida));
}

TEST_F(Fechar, AProgramThatCannotStartIsPassedOver)
{
    tela->Caminho = CitaArgumento(pasta.filePath(QStringLiteral("sem programa/ZEV7KQ")));
    EXPECT_TRUE(sai());
    EXPECT_FALSE(menu.isVisible());
}

}  // namespace
}  // namespace zev
