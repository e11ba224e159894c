// Pede, the reboot prompter: asks whether to restart the computer now, then ends.
#include "platform/forms/Aplicacao.h"
#include "setup/reboot/PedeReinicio.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pede"));
    zev::pedeReinicio();
    return 0;
}
