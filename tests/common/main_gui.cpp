// Main of the window tests: an offscreen QApplication unless a display is asked for.
#include "common/AmbienteTeste.h"
#include <QApplication>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    // No test reaches the real system: the home and XDG folders and the system root (with its registry
    // store, which the regional settings read) lie in a temporary folder.
    QTemporaryDir sistema;
    const zev::teste::AmbienteTemporario ambiente(sistema.filePath(QStringLiteral("home")),
                                                  sistema.filePath(QStringLiteral("sistema")));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
