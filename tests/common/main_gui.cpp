// Main of the window tests: an offscreen QApplication unless a display is asked for.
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
    // The regional settings read the system's short date from the registry store: never the real one.
    QTemporaryDir systemRoot;
    if (qEnvironmentVariableIsEmpty("ZEV_SYSTEM_ROOT"))
        qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(systemRoot.path()));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
