// Pede, the reboot prompter: asks whether to restart the computer now, then ends.
#include "setup/reboot/PedeReinicio.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pede"));
    zev::pedeReinicio();
    return 0;
}
