// The installation from the main screen offscreen, over a small medium with the system root, the home
// folder and the XDG folders pointed at temporary folders: without a parked file it ends on the finished
// screen, which is to start the installed program; with one, the program ends without it.
#include "common/AmbienteTeste.h"
#include "platform/core/RaizesSistema.h"
#include "platform/forms/Mensagens.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/finish/FrmConcluido.h"
#include "setup/installer/ConduzInstalacao.h"
#include "setup/installer/FrmImagens.h"
#include "setup/installer/JanelasInstalador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

class Conduz : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ambiente.emplace(dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")));
        ASSERT_TRUE(QDir().mkpath(PastaDoSistema()));
        valores.CaminhoSistema = PastaDoSistema();
        valores.CaminhoWindows = PastaDoWindows();
        valores.CaminhoDAO = PastaDAO(valores.CaminhoWindows);

        midia = dir.filePath(QStringLiteral("midia"));
        teste::escreveArquivo(midia + QStringLiteral("/App/ZEV7KQ"), "programa");
        teste::escreveArquivo(midia + QStringLiteral("/RunTime/libQt6Core.so.6.4.2"), "qt core");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_PEDE_TESTE), midia + QStringLiteral("/Pede")));
        destino = dir.filePath(QStringLiteral("Meus Programas/Zev7kq"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).absolutePath()));

        installMessageHandler([this](const Mensagem& m) {
            caixas.append(m);
            return true;
        });
        menu.show();
        principal = new frmPrincipal(&menu, midia);
        principal->defineDestino(destino);
        menu.mostraFilho(principal);
    }
    void TearDown() override
    {
        installMessageHandler({});
        ambiente.reset();
    }

    template <typename T> T* filho() const
    {
        for (QMdiSubWindow* sub : menu.area()->subWindowList()) {
            if (auto* window = qobject_cast<T*>(sub->widget()))
                return window;
        }
        return nullptr;
    }
    void apagaFechadas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir dir;
    ValoresInstalador valores;
    QString midia;
    QString destino;
    QList<Mensagem> caixas;
    Menu menu;
    frmPrincipal* principal = nullptr;
    std::optional<teste::AmbienteTemporario> ambiente;
};

TEST_F(Conduz, WithoutAParkedFileTheFinishedScreenTakesOver)
{
    ConduzInstalacao instalacao(&menu, principal, midia, valores);
    QSignalSpy encerrar(&instalacao, &ConduzInstalacao::encerrar);
    const QPointer<frmPrincipal> vigia(principal);
    Q_EMIT principal->instalar();
    apagaFechadas();

    EXPECT_EQ(encerrar.count(), 0);
    EXPECT_TRUE(vigia.isNull());
    EXPECT_FALSE(instalacao.resultado().ReiniciarWindows);
    EXPECT_TRUE(QFile::exists(destino + QStringLiteral("/ZEV7KQ")));
    EXPECT_EQ(filho<frmImagens>(), nullptr) << "the progress screen is unloaded";
    EXPECT_EQ(filho<frmPrincipal>(), nullptr) << "and the main screen after the finished screen shows";
    auto* concluido = filho<frmConcuido>();
    ASSERT_NE(concluido, nullptr);
    EXPECT_EQ(concluido->Caminho, u'"' + destino + QStringLiteral("/ZEV7KQ\"")) << "a command line, quoted";
    EXPECT_TRUE(caixas.isEmpty());

    // Leaving the finished screen ends the program.
    Q_EMIT concluido->encerrar();
    EXPECT_EQ(encerrar.count(), 1);
    // The installation runs once.
    instalacao.instala();
    EXPECT_EQ(encerrar.count(), 1);
    EXPECT_EQ(menu.area()->subWindowList().size(), 1);
}

TEST_F(Conduz, AParkedFileEndsTheProgramWithoutTheFinishedScreen)
{
    teste::escreveArquivo(PastaDoSistema() + QStringLiteral("/libQt6Core.so.6.4.2/em-uso"), "busy");
    ConduzInstalacao instalacao(&menu, principal, midia, valores);
    QSignalSpy encerrar(&instalacao, &ConduzInstalacao::encerrar);
    Q_EMIT principal->instalar();
    apagaFechadas();

    EXPECT_EQ(encerrar.count(), 1);
    EXPECT_TRUE(instalacao.resultado().ReiniciarWindows);
    EXPECT_TRUE(QFile::exists(midia + QStringLiteral("/Pede.iniciado")));
    EXPECT_TRUE(QFileInfo::exists(destino + QStringLiteral("/Backup/libQt6Core.so.6.4.2")));
    EXPECT_EQ(filho<frmConcuido>(), nullptr);
    auto* imagens = filho<frmImagens>();
    ASSERT_NE(imagens, nullptr) << "the progress screen stays until the program ends";
    EXPECT_EQ(imagens->findChild<QLabel*>(QStringLiteral("lblZev"))->text(),
              QStringLiteral("Instalação realizada com sucesso"));
}

}  // namespace
}  // namespace zev
