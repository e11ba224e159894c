// ZEV7KQ, the main program: start-up and the main window (IniciaPrograma).
#include "app/Janelas.h"
#include "platform/core/Arquivos.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "shell/core/Globais.h"
#include "shell/ui/IniciaPrograma.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // The application object is created before any other Qt call that needs it.
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEV7KQ"));
    zev::setProgramTitle(QStringLiteral("Zev 7KQ"));
    const QString pastaPrograma = QCoreApplication::applicationDirPath();
    // The icon comes from the executable's folder, not from the working directory.
    QApplication::setWindowIcon(QIcon(zev::caminhoEm(pastaPrograma, QStringLiteral("ZEV7KQ.ico"))));
    // The program's exit status is what IniciaPrograma returns.
    return zev::IniciaPrograma(pastaPrograma, zev::registraJanelas);
}
