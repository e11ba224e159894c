// Desinstalador, the uninstaller: removes the installation of its own folder.
#include "platform/core/EsperaJanela.h"
#include "platform/forms/Mensagens.h"
#include "setup/uninstaller/Desinstalar.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Desinstalador"));
    zev::setProgramTitle(QStringLiteral("Desinstalador"));
    zev::Desinstalar janela(QCoreApplication::applicationDirPath());
    QObject::connect(&janela, &zev::Desinstalar::encerrado, &app, &QCoreApplication::quit);
    janela.show();
    janela.activateWindow();
    zev::avisaPaiJanelaMostrada();
    return app.exec();
}
