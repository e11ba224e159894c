// Concluido: the installation-finished screen on its own, offering to start the main program of its
// own folder.
#include "platform/core/Arquivos.h"
#include "platform/core/NomesPrograma.h"
#include "platform/forms/Aplicacao.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/ui/FrmConcluido.h"
#include "setup/ui/MenuInstalacao.h"
#include "setup/ui/TelasInstalacao.h"

#include <QApplication>

namespace {

int IniciaConcluido(QApplication& app)
{
    zev::Menu menu(zev::tituloMenuConcluido(zev::ProgramaConcluido::Concluido));
    zev::centraNaTela(&menu);
    menu.show();
    auto* concluido = new zev::frmConcuido(zev::ProgramaConcluido::Concluido);
    // The executable in this program's own folder, quoted by CitaArgumento so that the command
    // line gives the path back whole even when it has spaces.
    concluido->Caminho =
        zev::CitaArgumento(zev::arquivoNaPasta(QCoreApplication::applicationDirPath(), zev::kNomeExecutavel));
    // Queued, so quit is posted to the event loop and does not run inside the finished screen's
    // own signal emission.
    QObject::connect(concluido, &zev::frmConcuido::encerrar, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    menu.mostraFilho(concluido);
    // menu is a local of this function, so it stays alive until this call returns the exit code.
    return zev::executaPrograma(&menu);
}

}  // namespace

int main(int argc, char** argv)
{
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Concluido"));
    return IniciaConcluido(app);
}
