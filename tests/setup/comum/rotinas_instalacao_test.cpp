// The routines shared by the setup programs: registry keys by handle over the store of a temporary
// system root, the DAO folder, texts, file existence and versions, starting a program and waiting.
#include "common/AmbienteTeste.h"
#include "platform/core/RegistroSistema.h"
#include "platform/espera/EsperaJanela.h"
#include "setup/comum/RotinasInstalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

// kHklm is the root name as the RegistroSistema store spells it. It matches the HKEY_LOCAL_MACHINE
// handle given to the handle-based routines.
const QString kHklm = QStringLiteral("HKEY_LOCAL_MACHINE");
// This is the key whose "Path" value PastaDAO reads and may rewrite.
const QString kChaveDAO = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\DAO350");

// Every test runs on a system root of its own.
class RotinasTest : public ::testing::Test {
  protected:
    // AmbienteTemporario is held in an optional so that it is built only after the directory is
    // known to be valid. TearDown resets it explicitly, ending the environment before the
    // directory goes away.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ambiente.emplace(dir.filePath(QStringLiteral("casa")), dir.filePath(QStringLiteral("sistema")));
    }
    void TearDown() override { ambiente.reset(); }

    // The store's file under the temporary system root. Tests check whether it exists to prove
    // that opening or refused calls wrote nothing.
    QString arquivoRegistro() const { return dir.filePath(QStringLiteral("sistema/registro.txt")); }

    QTemporaryDir dir;
    std::optional<teste::AmbienteTemporario> ambiente;
};

TEST_F(RotinasTest, KeysOpenOnlyWhatExistsAndCreateWithTheirSubPath)
{
    Chave key = 0;
    // Opening a key that does not exist fails, leaves the handle at 0, and must not create the
    // store file.
    EXPECT_FALSE(AbreChave(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zev"), key));
    EXPECT_EQ(key, 0u);
    EXPECT_FALSE(QFile::exists(arquivoRegistro())) << "opening never creates";

    Chave created = 0;
    // The sub-path "\\Zev7kq" is joined below SOFTWARE\Zev. Reopening with "software\\zev\\zev7kq"
    // shows both the joining and the case-blind match.
    ASSERT_TRUE(
        CriaChave(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Zev"), QStringLiteral("\\Zev7kq"), created));
    EXPECT_NE(created, 0u);
    EXPECT_TRUE(GravaValorChave(created, QStringLiteral("Path"), QStringLiteral("/opt/zev")));
    EXPECT_TRUE(FechaChave(created));
    // A handle stays usable only until it is closed: a second close fails, and so does a write
    // through the closed handle.
    EXPECT_FALSE(FechaChave(created)) << "a handle closes once";
    EXPECT_FALSE(GravaValorChave(created, QStringLiteral("Path"), QStringLiteral("x"))) << "closed handle";

    ASSERT_TRUE(AbreChave(HKEY_LOCAL_MACHINE, QStringLiteral("software\\zev\\zev7kq"), key));
    QString text;
    // The value was written as "Path" and is read as "PATH", so value names also compare without
    // case.
    EXPECT_TRUE(LeValorChave(key, QStringLiteral("PATH"), text));
    EXPECT_EQ(text, QStringLiteral("/opt/zev"));

    // A key opened below an open key; a missing value leaves the text as it was.
    Chave below = 0;
    // A handle to an open key with an empty sub-path creates Opcoes below that key's own path, as
    // the direct store check confirms.
    ASSERT_TRUE(CriaChave(key, QStringLiteral("Opcoes"), QString(), below));
    EXPECT_TRUE(RegistroSistema(arquivoRegistro())
                    .chaveExiste(kHklm, QStringLiteral("SOFTWARE\\Zev\\Zev7kq\\Opcoes")));
    text = QStringLiteral("antes");
    EXPECT_FALSE(LeValorChave(below, QStringLiteral("Falta"), text));
    EXPECT_EQ(text, QStringLiteral("antes"));
    EXPECT_TRUE(FechaChave(below));
    EXPECT_TRUE(FechaChave(key));
    // Handle 0 is never a valid handle, so closing it fails.
    EXPECT_FALSE(FechaChave(0));
}

TEST_F(RotinasTest, ASubKeyIsDeletedWhateverTheCaseOfItsName)
{
    RegistroSistema store(arquivoRegistro());
    ASSERT_TRUE(store.criaChave(kHklm, QStringLiteral("SOFTWARE\\Uninstall\\Zev7kq\\Sub")));
    ASSERT_TRUE(store.criaChave(kHklm, QStringLiteral("SOFTWARE\\Uninstall\\Outro")));
    Chave key = 0;
    ASSERT_TRUE(AbreChave(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Uninstall"), key));
    EXPECT_FALSE(ApagaChave(key, QString())) << "never the open key itself";
    // Zev7kq, which has a subkey Sub, is deleted through an upper-case name. Deleting it a second
    // time fails, and the sibling Outro is untouched.
    EXPECT_TRUE(ApagaChave(key, QStringLiteral("ZEV7KQ")));
    EXPECT_FALSE(ApagaChave(key, QStringLiteral("ZEV7KQ"))) << "already gone";
    EXPECT_FALSE(store.chaveExiste(kHklm, QStringLiteral("SOFTWARE\\Uninstall\\Zev7kq")));
    EXPECT_TRUE(store.chaveExiste(kHklm, QStringLiteral("SOFTWARE\\Uninstall\\Outro")));
    FechaChave(key);
    // After FechaChave the handle no longer deletes anything, even a key that exists.
    EXPECT_FALSE(ApagaChave(key, QStringLiteral("Outro"))) << "closed handle";
}

TEST_F(RotinasTest, RefusedCallsNeverTouchTheStore)
{
    // The handle starts at 77 so the test can see that a refused CriaChave leaves its output
    // argument unchanged.
    Chave key = 77;
    EXPECT_FALSE(CriaChave(HKEY_LOCAL_MACHINE, QString(), QStringLiteral("Zev"), key));
    EXPECT_EQ(key, 77u);
    EXPECT_FALSE(GravaValorChave(0, QStringLiteral("Path"), QStringLiteral("x")));
    EXPECT_FALSE(CriaChave(0, QStringLiteral("SOFTWARE"), QString(), key));
    EXPECT_FALSE(GravaValorChave(12345, QStringLiteral("Path"), QStringLiteral("x"))) << "never opened";
    // None of the refused calls above may create the store file.
    EXPECT_FALSE(QFile::exists(arquivoRegistro()));
}

TEST_F(RotinasTest, ValuesAreCutAtTheirFirstNul)
{
    RegistroSistema store(arquivoRegistro());
    ASSERT_TRUE(store.criaChave(kHklm, QStringLiteral("A")));
    // The value "abc", NUL, "x" is stored whole; reading it through a handle returns only "abc".
    ASSERT_TRUE(store.gravaValor(kHklm, QStringLiteral("A"), QStringLiteral("V"),
                                 QStringLiteral("abc") + QChar(0) + "x"));
    Chave key = 0;
    ASSERT_TRUE(AbreChave(HKEY_LOCAL_MACHINE, QStringLiteral("A"), key));
    QString text;
    EXPECT_TRUE(LeValorChave(key, QStringLiteral("V"), text));
    EXPECT_EQ(text, QStringLiteral("abc"));
    FechaChave(key);
}

// One case for the DAO folder. name becomes the test's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct CasoDAO {
    const char* name;
    std::optional<QString> registered;  // the "Path" value before; nothing: no key
    bool computed;                      // whether the computed folder replaces it
};

class PastaDAOTest : public RotinasTest, public ::testing::WithParamInterface<CasoDAO> {};

TEST_P(PastaDAOTest, ShortOrMissingPathsAreReplacedByTheComputedFolder)
{
    const CasoDAO& c = GetParam();
    RegistroSistema store(arquivoRegistro());
    // In the semChave case no key is created at all.
    if (c.registered) {
        ASSERT_TRUE(store.criaChave(kHklm, kChaveDAO));
        ASSERT_TRUE(store.gravaValor(kHklm, kChaveDAO, QStringLiteral("Path"), *c.registered));
    }
    const QString windows = PastaDoWindows();
    const QString folder = windows + QStringLiteral("/MSAPPS/DAO/");
    const QString result = PastaDAO(windows);
    // When the computed folder is used, PastaDAO returns windows + "/MSAPPS/DAO/" and rewrites
    // "Path" as that folder plus "DAO350.DLL".
    if (c.computed) {
        EXPECT_EQ(result, folder);
        EXPECT_EQ(store.leValor(kHklm, kChaveDAO, QStringLiteral("Path")),
                  folder + QStringLiteral("DAO350.DLL"));
    } else {
        // Otherwise the registered value is returned as it is, and the store keeps it.
        EXPECT_EQ(result, *c.registered);
        EXPECT_EQ(store.leValor(kHklm, kChaveDAO, QStringLiteral("Path")), *c.registered) << "not rewritten";
    }
}

// "C:\\DAO\\DAO350.DL" is 16 characters long and is kept, while "C:\\DAO\\DAO350.D" is 15 and is
// replaced. An empty value or a missing key is also replaced, and a long absolute path is kept.
INSTANTIATE_TEST_SUITE_P(
    Casos, PastaDAOTest,
    ::testing::Values(CasoDAO{"dezesseis", QStringLiteral("C:\\DAO\\DAO350.DL"), false},
                      CasoDAO{"quinze", QStringLiteral("C:\\DAO\\DAO350.D"), true},
                      CasoDAO{"vazio", QString(), true}, CasoDAO{"semChave", std::nullopt, true},
                      CasoDAO{"longo", QStringLiteral("/usr/lib/dao/DAO350.DLL"), false}),
    [](const auto& caso) { return std::string(caso.param.name); });

// A registered DAO path whose folder is not absolute or holds ":" or ";" cannot go into the installed
// programs' library path: the installer is told, with the folder and why.
TEST_F(RotinasTest, ADAOPathThatCannotBeALibraryPathIsRefused)
{
    const struct {
        QString caminho;
        bool recusado;
    } casos[] = {
        {PastaDoWindows() + QStringLiteral("/MSAPPS/DAO/"), false},
        {QStringLiteral("/usr/lib/dao/DAO350.DLL"), false},
        {QStringLiteral("C:\\DAO\\DAO350.DL"), true},
        {QStringLiteral("lib/dao/DAO350.DLL"), true},
        {QStringLiteral("/usr/lib:/tmp/dao/DAO350.DLL"), true},
        {QStringLiteral("/usr/lib;x/dao/DAO350.DLL"), true},
    };
    // Each path is checked on its own. The computed folder and an absolute POSIX path pass. The
    // backslash path, the relative path, and folders holding ":" or ";" are refused.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        const Resultado<void> dao = conferePastaDAO(c.caminho);
        EXPECT_EQ(!dao.ok(), c.recusado);
        if (!dao.ok()) {
            // A refusal is a TipoFalha::Recusa failure whose message names DAO350, so the
            // installer can tell the user.
            EXPECT_EQ(dao.falha().tipo, TipoFalha::Recusa);
            EXPECT_TRUE(dao.falha().mensagem.contains(QStringLiteral("DAO350")))
                << dao.falha().mensagem.toStdString();
        }
    }
}

TEST_F(RotinasTest, PlatformFoldersAndTexts)
{
    const QString root = dir.filePath(QStringLiteral("sistema"));
    // Both folders are derived from the temporary system root: root/Windows and
    // root/Windows/System32.
    EXPECT_EQ(PastaDoWindows(), root + QStringLiteral("/Windows"));
    EXPECT_EQ(PastaDoSistema(), root + QStringLiteral("/Windows/System32"));
    // The installer makes them at start-up, so its copies into the system folder can succeed.
    EXPECT_FALSE(QFileInfo::exists(PastaDoSistema()));
    EXPECT_TRUE(CriaPastasDoSistema());
    EXPECT_TRUE(QFileInfo(PastaDoSistema()).isDir());
    // A second call, with the folders already present, still succeeds.
    EXPECT_TRUE(CriaPastasDoSistema());

    // CortaNoNulo keeps only the text before the first NUL. A leading NUL gives an empty string,
    // and text without a NUL is unchanged.
    const struct {
        QString text;
        QString expected;
    } nul[] = {
        {QStringLiteral("sem nulo"), QStringLiteral("sem nulo")},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ab")},
        {QString(QChar(0)) + QStringLiteral("x"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : nul)
        EXPECT_EQ(CortaNoNulo(c.text), c.expected);
}

TEST_F(RotinasTest, OnlyReadableFilesExist)
{
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    teste::escreveArquivo(file, "x");
    const QString folder = dir.filePath(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only a regular file counts as existing; with one trailing "/" it still counts. Folders never
    // count, whichever separator ends them, and neither does an empty path.
    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {file, true},
        {file + u'/', true},  // one trailing separator is dropped
        {folder, false},
        {folder + u'/', false},
        {folder + QStringLiteral("\\"), false},
        {dir.filePath(QStringLiteral("falta.txt")), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArquivoExiste(c.path), c.exists) << c.path.toStdString();
}

TEST_F(RotinasTest, VersionsComeFromTheProgramNoteOrTheLibraryName)
{
    // The child program's version is expected to come from its note as "1.2.65535.4".
    const QString child = QStringLiteral(ZEV_FILHO_TESTE);
    const QByteArray program = teste::leArquivo(child);
    ASSERT_FALSE(program.isEmpty());
    const QString lib = dir.filePath(QStringLiteral("lib"));
    teste::escreveArquivo(lib + QStringLiteral("/libQt6Core.so.6.4.2"), "biblioteca");
    teste::escreveArquivo(lib + QStringLiteral("/LIBX.SO.1"), "biblioteca");
    // No number, five parts, a part of 70000 and a non-numeric part each give an empty version.
    teste::escreveArquivo(lib + QStringLiteral("/libfoo.so"), "biblioteca");
    teste::escreveArquivo(lib + QStringLiteral("/libfoo.so.1.2.3.4.5"), "biblioteca");
    teste::escreveArquivo(lib + QStringLiteral("/libfoo.so.70000"), "biblioteca");
    teste::escreveArquivo(lib + QStringLiteral("/libfoo.so.1.a"), "biblioteca");
    teste::escreveArquivo(lib + QStringLiteral("/texto.txt"), "sem versão");
    // Half the program, its first 64 bytes, and a copy with its section table offset overwritten
    // must each give no version rather than a misread one.
    teste::escreveArquivo(lib + QStringLiteral("/metade"), program.left(program.size() / 2));
    teste::escreveArquivo(lib + QStringLiteral("/cabecalho"), program.left(64));
    QByteArray garbled = program;
    garbled.replace(40, 8, QByteArray(8, '\xff'));  // the section table's offset
    teste::escreveArquivo(lib + QStringLiteral("/embaralhado"), garbled);
    // A folder with a library-like name, and files that do not exist, also give an empty version.
    ASSERT_TRUE(QDir().mkpath(lib + QStringLiteral("/libpasta.so.1")));

    const struct {
        QString path;
        QString version;
    } cases[] = {
        {child, QStringLiteral("1.2.65535.4")},
        {lib + QStringLiteral("/libQt6Core.so.6.4.2"), QStringLiteral("6.4.2.0")},
        {lib + QStringLiteral("/LIBX.SO.1"), QStringLiteral("1.0.0.0")},
        {lib + QStringLiteral("/libfoo.so"), QString()},
        {lib + QStringLiteral("/libfoo.so.1.2.3.4.5"), QString()},
        {lib + QStringLiteral("/libfoo.so.70000"), QString()},
        {lib + QStringLiteral("/libfoo.so.1.a"), QString()},
        {lib + QStringLiteral("/texto.txt"), QString()},
        {lib + QStringLiteral("/metade"), QString()},
        {lib + QStringLiteral("/cabecalho"), QString()},
        {lib + QStringLiteral("/embaralhado"), QString()},
        {lib + QStringLiteral("/libpasta.so.1"), QString()},
        {lib + QStringLiteral("/libfalta.so.1.2"), QString()},
        {lib + QStringLiteral("/falta"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersaoDoArquivo(c.path), c.version) << c.path.toStdString();

    InfoVersao info;
    // LeInfoVersao returns the same numbers as separate fields.
    ASSERT_TRUE(LeInfoVersao(child, info));
    EXPECT_EQ(info.major, 1);
    EXPECT_EQ(info.build, 65535);
    EXPECT_EQ(info.revision, 4);
}

// Waits until the child marks its end, so that no test leaves a child behind.
bool esperaFim(const QString& release)
{
    // Creating the release file wakes the child's directory watcher. The child then leaves its
    // event loop and writes "<release>.fim", which is polled for up to 60000 ms.
    teste::escreveArquivo(release, "");
    return QTest::qWaitFor([&] { return QFile::exists(release + QStringLiteral(".fim")); }, 60000);
}

TEST_F(RotinasTest, ExecutaEAguardaReturnsOnceTheChildShowsItsWindow)
{
    const QString release = dir.filePath(QStringLiteral("libera"));
    // CitaArgumento quotes each piece so that the line splits back into the program path, the mode
    // and the release path.
    const QString line =
        CitaArgumento(QStringLiteral(ZEV_FILHO_TESTE)) + QStringLiteral(" janela ") + CitaArgumento(release);
    EXPECT_TRUE(ExecutaEAguarda(line, 0, true, false));
    // The child cannot end before the release exists: the wait returned at its window.
    EXPECT_FALSE(QFile::exists(release + QStringLiteral(".fim")));
    // Releasing the child and waiting for its end mark means no child outlives the test.
    EXPECT_TRUE(esperaFim(release));
}

TEST_F(RotinasTest, ExecutaEAguardaReturnsWhenTheChildEndsWithoutAWindow)
{
    // A program path and arguments with blanks and shell characters reach the child as they are.
    const QString folder = dir.filePath(QStringLiteral("pasta com espaço"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/filho teste");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_FILHO_TESTE), program));
    // Owner read and execute are enough for the copy to run from a path that holds blanks.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QString out = folder + QStringLiteral("/saída \"1\".txt");
    // If anything passed the line to a shell, "$(touch x)" would create x in the current folder;
    // the last check rules that out.
    const QStringList args{QStringLiteral("a b"), QStringLiteral("$(touch x); echo 'c'"),
                           QStringLiteral("\"q\"")};
    QString line = CitaArgumento(program) + QStringLiteral(" sem-janela ") + CitaArgumento(out);
    for (const QString& arg : args)
        line += u' ' + CitaArgumento(arg);

    EXPECT_TRUE(ExecutaEAguarda(line, 0, true, false));
    // The child writes each argument on its own line, so an exact match shows every argument
    // arrived unchanged.
    EXPECT_EQ(teste::leArquivo(out), args.join(u'\n').toUtf8() + '\n');
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
}

TEST_F(RotinasTest, ExecutaEAguardaFailsForAMissingProgramOrAPassedLimit)
{
    EXPECT_FALSE(ExecutaEAguarda(dir.filePath(QStringLiteral("nao-existe")), 0, true, false));
    EXPECT_FALSE(ExecutaEAguarda(QString(), 0, true, false));
    // A line of blanks only starts nothing and gives process id 0.
    EXPECT_EQ(IniciaProcesso(QStringLiteral("   "), false), 0);

    // A child that neither shows a window nor ends: the limit ends the wait.
    const QString release = dir.filePath(QStringLiteral("libera"));
    const QString line =
        CitaArgumento(QStringLiteral(ZEV_FILHO_TESTE)) + QStringLiteral(" espera ") + CitaArgumento(release);
    // The "espera" child neither shows a window nor ends, so the 100 limit expires and the call
    // returns false; the child is then released.
    EXPECT_FALSE(ExecutaEAguarda(line, 100, true, false));
    EXPECT_TRUE(esperaFim(release));
}

TEST_F(RotinasTest, IniciaProcessoGivesTheIdOfTheStartedProgram)
{
    const QString out = dir.filePath(QStringLiteral("saida.txt"));
    const qint64 pid =
        IniciaProcesso(CitaArgumento(QStringLiteral(ZEV_FILHO_TESTE)) + QStringLiteral(" sem-janela ") +
                           CitaArgumento(out) + QStringLiteral(" um"),
                       false);
    // A positive id is expected. Its end is polled through processoTerminou, and only then is the
    // output file read.
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return processoTerminou(pid); }, 60000));
    EXPECT_EQ(teste::leArquivo(out), QByteArray("um\n"));
}

}  // namespace
}  // namespace zev
