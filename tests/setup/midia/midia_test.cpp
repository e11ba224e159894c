// The installation medium: every folder holds real files, and each program and shared library carries
// the version that the setup routines read from it.
#include "setup/comum/RotinasInstalacao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zev {
namespace {

const QString kMidia = QStringLiteral(ZEV_MEDIA_DIR);

QFileInfoList arquivos(const QString& folder)
{
    return QDir(kMidia + u'/' + folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Midia, EveryFolderHoldsRealFiles)
{
    for (const char* folder : {"App", "WinSys", "Shared", "RunTime"}) {
        const QFileInfoList files = arquivos(QString::fromLatin1(folder));
        EXPECT_FALSE(files.isEmpty()) << folder;
        for (const QFileInfo& file : files)
            EXPECT_GT(file.size(), 0) << file.filePath().toStdString();
    }
    for (const char* name :
         {"ZEV7KQ", "LeiaMe.txt", "LOGON32.MDB", "DADOS32.MDB", "ZEV7KQ.rpt", "MANUAL_ZEV7KQ.DOC"})
        EXPECT_TRUE(ArquivoExiste(kMidia + QStringLiteral("/App/") + QString::fromLatin1(name))) << name;
}

TEST(Midia, LibrariesCarryTheVersionOfTheirFileNames)
{
    const QRegularExpression versioned(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+){0,3})$"));
    for (const char* folder : {"WinSys", "Shared", "RunTime"}) {
        for (const QFileInfo& file : arquivos(QString::fromLatin1(folder))) {
            const QRegularExpressionMatch match = versioned.match(file.fileName());
            ASSERT_TRUE(match.hasMatch()) << file.fileName().toStdString();
            QStringList parts = match.captured(1).split(u'.');
            while (parts.size() < 4)
                parts.append(QStringLiteral("0"));
            EXPECT_EQ(VersaoDoArquivo(file.filePath()), parts.join(u'.')) << file.fileName().toStdString();
        }
    }
}

TEST(Midia, ProgramsCarryTheProjectVersion)
{
    QStringList parts = QStringLiteral(ZEV_PROJECT_VERSION).split(u'.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    for (const QFileInfo& file : arquivos(QStringLiteral("App"))) {
        if (file.isExecutable()) {
            EXPECT_EQ(VersaoDoArquivo(file.filePath()), parts.join(u'.')) << file.fileName().toStdString();
        }
    }
    EXPECT_EQ(VersaoDoArquivo(kMidia + QStringLiteral("/App/ZEV7KQ")), parts.join(u'.'));
}

}  // namespace
}  // namespace zev
