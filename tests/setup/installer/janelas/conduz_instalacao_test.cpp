// The installation from the main screen offscreen, over a small medium with the system root, the home
// folder and the XDG folders pointed at temporary folders: a complete installation ends on the finished
// screen, which is to start the installed program; one that fails says what failed and brings the main
// screen back, from which a second installation, once the cause is gone, completes.
#include "common/AmbienteTeste.h"
#include "platform/core/RaizesSistema.h"
#include "platform/forms/Mensagens.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/installer/ConduzInstalacao.h"
#include "setup/installer/FrmImagens.h"
#include "setup/installer/JanelasInstalador.h"
#include "setup/ui/FrmConcluido.h"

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
        // The environment is set up before PastaDoSistema, PastaDoWindows and PastaDAO are asked
        // for, so each folder they return lies under the temporary home and root and not on the
        // machine.
        ambiente.emplace(dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")));
        ASSERT_TRUE(QDir().mkpath(PastaDoSistema()));
        valores.CaminhoSistema = PastaDoSistema();
        valores.CaminhoWindows = PastaDoWindows();
        valores.CaminhoDAO = PastaDAO(valores.CaminhoWindows);

        midia = dir.filePath(QStringLiteral("midia"));
        teste::escreveArquivo(midia + QStringLiteral("/App/ZEV7KQ"), "programa");
        teste::escreveArquivo(midia + QStringLiteral("/App/LOGON32.MDB"), "logon");
        teste::escreveArquivo(midia + QStringLiteral("/App/DADOS32.MDB"), "dados");
        teste::escreveArquivo(midia + QStringLiteral("/RunTime/libQt6Core.so.6.4.2"), "qt core");
        // The Pede program from the build is copied into the medium; whether a restart was asked
        // for is later read from a "Pede.iniciado" file beside it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_PEDE_TESTE), midia + QStringLiteral("/Pede")));
        // The destination has a blank in its path; only its parent is made here, and the
        // installation creates the destination itself.
        destino = dir.filePath(QStringLiteral("Meus Programas/Zev7kq"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).absolutePath()));

        // Every box is recorded and answered true, so no box waits for a user; the tests then read
        // what each box said.
        installMessageHandler([this](const Mensagem& m) {
            caixas.append(m);
            return true;
        });
        menu.show();
        // principal is kept as a raw pointer: a completed installation deletes the main screen,
        // which the tests watch through a QPointer.
        principal = new frmPrincipal(&menu, midia);
        principal->defineDestino(destino);
        menu.mostraFilho(principal);
    }
    void TearDown() override
    {
        // The handler is cleared first because its lambda captures this and appends to caixas,
        // which is destroyed after TearDown.
        installMessageHandler({});
        // Reset here so the environment is restored before the menu and its windows are destroyed
        // with the fixture's members.
        ambiente.reset();
    }

    // Returns the first MDI subwindow whose widget is a T, or nullptr when there is none; used to
    // tell which screens are still loaded.
    template <typename T> T* filho() const
    {
        for (QMdiSubWindow* sub : menu.area()->subWindowList()) {
            if (auto* window = qobject_cast<T*>(sub->widget()))
                return window;
        }
        return nullptr;
    }
    // Closed windows are deleted through posted DeferredDelete events; without delivering them,
    // screens already unloaded would still be listed among the subwindows.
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
    // Built after SetUp has shown the main screen, so it can react to that screen's instalar
    // signal.
    ConduzInstalacao instalacao(&menu, principal, midia, valores);
    QSignalSpy encerrar(&instalacao, &ConduzInstalacao::encerrar);
    const QPointer<frmPrincipal> vigia(principal);
    Q_EMIT principal->instalar();
    apagaFechadas();

    EXPECT_EQ(encerrar.count(), 0);
    EXPECT_TRUE(caixas.isEmpty()) << (caixas.isEmpty() ? std::string() : caixas[0].texto.toStdString());
    EXPECT_TRUE(vigia.isNull());
    EXPECT_TRUE(instalacao.resultado().concluida());
    EXPECT_TRUE(QFile::exists(destino + QStringLiteral("/ZEV7KQ")));
    EXPECT_EQ(filho<frmImagens>(), nullptr) << "the progress screen is unloaded";
    EXPECT_EQ(filho<frmPrincipal>(), nullptr) << "and the main screen after the finished screen shows";
    auto* concluido = filho<frmConcuido>();
    ASSERT_NE(concluido, nullptr);
    // With destino ".../Meus Programas/Zev7kq", Caminho is "\".../Meus Programas/Zev7kq/ZEV7KQ\"":
    // the quotes keep the blank inside a single argument.
    EXPECT_EQ(concluido->Caminho, u'"' + destino + QStringLiteral("/ZEV7KQ\"")) << "a command line, quoted";

    // Leaving the finished screen ends the program.
    Q_EMIT concluido->encerrar();
    EXPECT_EQ(encerrar.count(), 1);
    // The installation runs once.
    instalacao.instala();
    EXPECT_EQ(encerrar.count(), 1);
    EXPECT_EQ(menu.area()->subWindowList().size(), 1);
}

TEST_F(Conduz, AFailedInstallationSaysWhatFailedAndTheMainScreenComesBack)
{
    // A non-empty folder where the run-time file goes: it cannot be put in place.
    const QString emUso = PastaDoSistema() + QStringLiteral("/libQt6Core.so.6.4.2");
    // The file inside makes the folder non-empty, so the runtime library of the same name cannot
    // replace it.
    teste::escreveArquivo(emUso + QStringLiteral("/em-uso"), "busy");
    ConduzInstalacao instalacao(&menu, principal, midia, valores);
    QSignalSpy encerrar(&instalacao, &ConduzInstalacao::encerrar);
    Q_EMIT principal->instalar();
    apagaFechadas();

    EXPECT_FALSE(instalacao.resultado().concluida());
    EXPECT_EQ(encerrar.count(), 0) << "the installer goes on";
    EXPECT_FALSE(QFile::exists(midia + QStringLiteral("/Pede.iniciado"))) << "no restart is asked for";
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(caixas[0].texto, textoInstalacaoNaoConcluida(instalacao.resultado()));
    EXPECT_TRUE(caixas[0].texto.contains(QStringLiteral("libQt6Core.so.6.4.2")));
    EXPECT_TRUE(caixas[0].texto.contains(PastaDoSistema()));
    EXPECT_EQ(filho<frmConcuido>(), nullptr);
    EXPECT_EQ(filho<frmImagens>(), nullptr) << "the progress screen is unloaded";
    ASSERT_EQ(filho<frmPrincipal>(), principal);
    EXPECT_TRUE(principal->isVisible()) << "the main screen is back, for another folder or Sair";
    // The main screen is not only visible again but also the active subwindow, so the user can
    // choose another folder at once.
    EXPECT_EQ(menu.area()->activeSubWindow()->widget(), principal);

    // Once the cause is gone, a second click installs, and this time the finished screen takes over.
    ASSERT_TRUE(QDir(emUso).removeRecursively());
    const QString outro = dir.filePath(QStringLiteral("Outro Lugar/Zev7kq"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(outro).absolutePath()));
    // The second run installs to a different folder, so its finished screen must quote the new
    // path, not the first destination.
    principal->defineDestino(outro);
    Q_EMIT principal->instalar();
    apagaFechadas();
    EXPECT_TRUE(instalacao.resultado().concluida());
    // The count stays at 1: the successful second run adds no box to the one the failure showed.
    EXPECT_EQ(caixas.size(), 1);
    EXPECT_TRUE(QFile::exists(outro + QStringLiteral("/ZEV7KQ")));
    ASSERT_NE(filho<frmConcuido>(), nullptr);
    EXPECT_EQ(filho<frmConcuido>()->Caminho, u'"' + outro + QStringLiteral("/ZEV7KQ\""));
    EXPECT_EQ(encerrar.count(), 0);
}

}  // namespace
}  // namespace zev
