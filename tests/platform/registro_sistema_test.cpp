// The registry store: keys and text values under roots, names without regard to case, the file kept
// whole.
#include "common/ProcessosFilhos.h"
#include "platform/core/Arquivos.h"
#include "platform/core/RaizesSistema.h"
#include "platform/core/RegistroSistema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Names compare without case, so "hkey_local_machine" in the tests reaches this same root.
const QString kHklm = QStringLiteral("HKEY_LOCAL_MACHINE");

class RegistroTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // dir is declared before registro, so the folder exists when the store path is built. "sub"
    // does not exist yet and appears only when the store first writes.
    RegistroSistema registro{dir.filePath(QStringLiteral("sub/registro.txt"))};
};

TEST_F(RegistroTest, ValuesRoundTripWithNamesComparedWithoutCase)
{
    // Writing under a key not yet created fails, so gravaValor does not create keys.
    EXPECT_FALSE(registro.gravaValor(kHklm, QStringLiteral("SOFTWARE\\Zev"), QStringLiteral("Path"),
                                     QStringLiteral("x")));
    ASSERT_TRUE(registro.criaChave(kHklm, QStringLiteral("SOFTWARE\\Zev\\Zev7kq")));
    EXPECT_TRUE(registro.chaveExiste(QStringLiteral("hkey_local_machine"), QStringLiteral("software\\ZEV")));
    // Backslashes, quotes, CR LF, tab and non-ASCII letters must all survive the file format.
    const QString tricky = QStringLiteral("C:\\Arquivos de Programas\\\"Zev\"\r\nlinha 2\tção");
    ASSERT_TRUE(
        registro.gravaValor(kHklm, QStringLiteral("SOFTWARE\\Zev\\Zev7kq"), QStringLiteral("Path"), tricky));
    // An empty name addresses the key's default value, kept apart from "Path".
    ASSERT_TRUE(registro.gravaValor(kHklm, QStringLiteral("SOFTWARE\\Zev\\Zev7kq"), QString(),
                                    QStringLiteral("padrão")));
    // Differently cased key and name overwrite the same value instead of adding a second one.
    ASSERT_TRUE(registro.gravaValor(kHklm, QStringLiteral("SOFTWARE\\ZEV\\ZEV7KQ"), QStringLiteral("PATH"),
                                    tricky + u'!'));

    // Reopening on the same file makes the reads come from disk.
    RegistroSistema reopened(registro.arquivo());
    EXPECT_EQ(reopened.leValor(kHklm, QStringLiteral("software\\zev\\zev7kq"), QStringLiteral("path")),
              tricky + u'!');
    EXPECT_EQ(reopened.leValor(kHklm, QStringLiteral("SOFTWARE\\Zev\\Zev7kq"), QString()),
              QStringLiteral("padrão"));
    EXPECT_EQ(reopened.leValor(kHklm, QStringLiteral("SOFTWARE\\Zev\\Zev7kq"), QStringLiteral("Outro")),
              std::nullopt);
    EXPECT_EQ(reopened.leValor(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE\\Zev\\Zev7kq"),
                               QStringLiteral("Path")),
              std::nullopt);
}

TEST_F(RegistroTest, DeletingAKeyTakesItsSubKeysOnly)
{
    ASSERT_TRUE(registro.criaChave(kHklm, QStringLiteral("A\\B\\C")));
    ASSERT_TRUE(registro.criaChave(kHklm, QStringLiteral("A\\BB")));
    // Deleting "a\b" removes A\B and A\B\C but keeps A\BB, so matching goes by whole key parts,
    // not by text prefix. The second delete fails because the key is gone.
    EXPECT_TRUE(registro.apagaChave(kHklm, QStringLiteral("a\\b")));
    EXPECT_FALSE(registro.chaveExiste(kHklm, QStringLiteral("A\\B\\C")));
    EXPECT_TRUE(registro.chaveExiste(kHklm, QStringLiteral("A\\BB")));
    EXPECT_TRUE(registro.chaveExiste(kHklm, QStringLiteral("A")));
    EXPECT_FALSE(registro.apagaChave(kHklm, QStringLiteral("A\\B")));
}

TEST_F(RegistroTest, ADamagedStoreIsNeverOverwritten)
{
    ASSERT_TRUE(registro.criaChave(kHklm, QStringLiteral("A")));
    QFile file(registro.arquivo());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The unclosed quote damages the file. Reading still finds A, but the write is refused and the
    // bytes stay identical.
    file.write("\"broken=\n");
    file.close();
    const QByteArray before = [&] {
        QFile f(registro.arquivo());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_TRUE(registro.chaveExiste(kHklm, QStringLiteral("A")));
    EXPECT_FALSE(registro.gravaValor(kHklm, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("y")));
    QFile after(registro.arquivo());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(RegistroTest, KilledWhileWritingKeepsTheOldStoreAndLeavesOnlyWhatTheCleanupRemoves)
{
    ASSERT_TRUE(registro.criaChave(kHklm, QStringLiteral("A")));
    const QString pasta = dir.filePath(QStringLiteral("sub"));
    // Hidden files are included so that a leftover whose name starts with a dot is counted.
    const QStringList before = QDir(pasta).entryList(QDir::Files | QDir::Hidden);

    teste::FilhoParadoAntesDeRenomear filho([&] { registro.criaChave(kHklm, QStringLiteral("B")); });
    ASSERT_TRUE(filho.parado());
    ASSERT_TRUE(filho.mata());
    // The killed write leaves exactly one extra file, and the store file keeps its old content
    // with A but not B.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), before.size() + 1);

    EXPECT_EQ(removeSobrasTemporarias(pasta), 1);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_TRUE(registro.chaveExiste(kHklm, QStringLiteral("A")));
    EXPECT_FALSE(registro.chaveExiste(kHklm, QStringLiteral("B")));
}

TEST(RaizesSistemaTest, TheRootComesFromTheEnvironment)
{
    QTemporaryDir dir;
    qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(dir.path()));
    // ZEV_SYSTEM_ROOT sets the folder holding registro.txt. The variable is process-wide, so it is
    // unset again before the following tests run.
    EXPECT_EQ(arquivoRegistro(), dir.path() + QStringLiteral("/registro.txt"));
    qunsetenv("ZEV_SYSTEM_ROOT");
    EXPECT_FALSE(arquivoRegistro().startsWith(dir.path()));
}

}  // namespace
}  // namespace zev
