#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The regional settings read the system's short date from the registry store: never the real one.
    QTemporaryDir systemRoot;
    if (qEnvironmentVariableIsEmpty("ZEV_SYSTEM_ROOT"))
        qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(systemRoot.path()));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
