#include "common/AmbienteTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // No test reaches the real system: the home and XDG folders and the system root (with its registry
    // store, which the regional settings read) lie in a temporary folder.
    QTemporaryDir sistema;
    const zev::teste::AmbienteTemporario ambiente(sistema.filePath(QStringLiteral("home")),
                                                  sistema.filePath(QStringLiteral("sistema")));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
