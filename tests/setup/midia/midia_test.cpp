// The installation medium: every folder holds real files, and each program and shared library carries
// the version that the setup routines read from it.
#include "platform/core/VersaoArquivo.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/installer/SequenciaInstalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

// A version of one to four parts as the setup routines write it, four parts.
QString quatroPartes(const QString& version)
{
    QStringList parts = version.split(u'.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.join(u'.');
}

// The collection's manifest: "<folder>/<name> <version> <source>" a line.
QList<QStringList> manifesto()
{
    QFile file(QStringLiteral(ZEV_MEDIA_MANIFEST));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.split(u' '));
    return lines;
}

// Each library lies on the medium under the name the loader asks for, which carries at most the major
// version; the installer reads the version of the library's real file name, or Qt's for the plugin,
// from the note the collection writes.
TEST(Midia, LibrariesCarryTheVersionOfTheirRealFileNames)
{
    const QList<QStringList> lines = manifesto();
    ASSERT_FALSE(lines.isEmpty());
    for (const QStringList& line : lines) {
        ASSERT_EQ(line.size(), 3) << line.join(u' ').toStdString();
        const QString onMedium = kMidia + u'/' + line[0];
        const auto fromName = versaoNoNome(line[2]);
        const QString expected = fromName ? QStringLiteral("%1.%2.%3.%4")
                                                .arg((*fromName)[0])
                                                .arg((*fromName)[1])
                                                .arg((*fromName)[2])
                                                .arg((*fromName)[3])
                                          : quatroPartes(QStringLiteral(ZEV_VERSAO_QT));
        EXPECT_EQ(line[1], expected) << line[0].toStdString();
        EXPECT_EQ(VersaoDoArquivo(onMedium), expected) << line[0].toStdString();
    }
    EXPECT_EQ(VersaoDoArquivo(kMidia + QStringLiteral("/RunTime/libQt6Core.so.6")),
              quatroPartes(QStringLiteral(ZEV_VERSAO_QT)));
}

// The version rule still decides: an installed library of that name without a note (its name gives
// only the major version) is older than the medium's and replaced; the medium's own copy is not.
TEST(Midia, TheVersionRuleComparesTheRealVersions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("libQt6Core.so.6"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sem nota");
    file.close();
    const QString medium = VersaoDoArquivo(kMidia + QStringLiteral("/RunTime/libQt6Core.so.6"));
    EXPECT_EQ(VersaoDoArquivo(plain), QStringLiteral("6.0.0.0"));
    EXPECT_TRUE(VersaoMaisAntiga(VersaoDoArquivo(plain), medium));
    EXPECT_FALSE(VersaoMaisAntiga(medium, medium));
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
