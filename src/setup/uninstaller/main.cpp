// Desinstalador, the uninstaller: removes the installation of its own folder.
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "setup/ui/TelasInstalacao.h"
#include "setup/uninstaller/Desinstalar.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The application object must exist before any widget is created.
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Desinstalador"));
    zev::setProgramTitle(QStringLiteral("Desinstalador"));
    // The executable's own folder is the installation that gets removed.
    zev::Desinstalar janela(QCoreApplication::applicationDirPath());
    // Connected before the event loop starts, so an encerrado emitted from any handler quits the
    // program.
    QObject::connect(&janela, &zev::Desinstalar::encerrado, &app, &QCoreApplication::quit);
    janela.show();
    // Called after show, since it activates the already shown window.
    return zev::executaPrograma(&janela);
}
