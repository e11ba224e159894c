// Atomic replacement of a file: whatever fails, and wherever the process is killed, the target is the
// old file or the new one, whole; what a replacement cut short leaves is one temporary file that the
// cleanup removes, and the cleanup removes nothing else.
#include "common/ProcessosFilhos.h"
#include "platform/core/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zev {
namespace {

// Exit code a child returns when it cannot drop its privileges; the parent reads it and skips the
// test instead of failing it.
constexpr int kSemPrivilegiosParaLargar = 100;
constexpr int kFeito = 101;

// A child process's exit code for a result: its kind of failure, or kFeito.
int codigo(const ResultadoArquivo& result)
{
    // The failure kind is read only when the result is not ok, so a successful result never has
    // its falha() consulted here.
    return result.ok() ? kFeito : int(result.falha().tipo);
}

// Deterministic bytes, so a copy can be compared byte for byte. Because 7 is odd, seed + i * 7
// alone would repeat every 256 bytes, and every 64 KiB block would be identical. The i / 251 term
// shifts each block: at i = 65536, 7 * 65536 is 0 mod 256 and 65536 / 251 = 261, so that byte
// differs from byte 0 by 5. A block written at the wrong offset therefore shows.
QByteArray conteudo(char seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// The new content spans several copy blocks and ends inside one.
const QByteArray kNovo = conteudo('n', 3 * 65536 + 17);
// A different seed and size from kNovo, so the old and new contents can never compare equal by
// chance.
const QByteArray kAntigo = conteudo('a', 5000);

// The chmod runs after the write, so the file ends with exactly the given mode whatever the umask
// is. The result is false if the open, a short write or the chmod fails.
bool escreve(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Returns nothing when the file cannot be opened, so a missing file differs from an empty one.
// Comparing the result with a QByteArray fails for a missing file.
std::optional<QByteArray> le(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// lstat reads the entry itself, never a link's target, so a link left at a name shows as a link's
// mode, not the file's. Masking with 07777 keeps the setuid, setgid and sticky bits that the rule
// tests check. It gives -1 when the entry is missing.
mode_t modo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Hidden entries are included so that leftovers, whose names start with '.', are seen. The list is
// sorted by name so two listings can be compared as lists.
QStringList entradas(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A source folder with the new content and a target folder with the old one; both readable by
// everyone, so an unprivileged child reaches them.
class Pastas {
  public:
    // The sub-folders are made with mkdir under the process umask. m_ok stays false if either file
    // cannot be written, and every user asserts ok() before going on.
    Pastas()
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        QDir(m_dir.path()).mkdir(QStringLiteral("origem"));
        QDir(m_dir.path()).mkdir(QStringLiteral("alvo"));
        // The target starts at 0640 and the source at 0644, so a test can tell whose mode a
        // replacement took.
        m_ok = escreve(origem(), kNovo, 0644) && escreve(alvo(), kAntigo, 0640);
    }
    // This body runs before m_dir is destroyed, so write access comes back to a folder that a test
    // set to 0555, and the temporary tree can then be removed.
    ~Pastas() { ::chmod(QFile::encodeName(pastaAlvo()).constData(), 0755); }

    bool ok() const { return m_ok; }
    // The source lies in a separate folder, so it never shows up in the target folder's listing
    // that the tests compare.
    QString origem() const { return m_dir.filePath(QStringLiteral("origem/NOVO.DAT")); }
    QString pastaAlvo() const { return m_dir.filePath(QStringLiteral("alvo")); }
    QString alvo() const { return m_dir.filePath(QStringLiteral("alvo/ALVO.DAT")); }

  private:
    // Owns the whole tree and removes it when the Pastas is destroyed.
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// The two ways of replacing a file whole, given the file that holds the new content.
struct Operacao {
    const char* name;
    // Each variant takes the source path and the target path and reports success or a typed
    // failure.
    ResultadoArquivo (*substitui)(const QString& origem, const QString& alvo);
};

ResultadoArquivo porCopia(const QString& origem, const QString& alvo)
{
    return copiaAtomica(origem, alvo, PermissoesCopia::DoAlvo);
}

// Reads the whole source into memory. An unreadable source becomes an empty write, not a failure.
ResultadoArquivo porGravacao(const QString& origem, const QString& alvo)
{
    return gravaAtomica(alvo, le(origem).value_or(QByteArray()));
}

// The open-file variant: it copies source.size() bytes from the start. A source that cannot be
// opened is reported as Leitura with error 0, before anything is written.
ResultadoArquivo porCopiaDoAberto(const QString& origem, const QString& alvo)
{
    QFile source(origem);
    if (!source.open(QIODevice::ReadOnly))
        return FalhaOperacao{TipoFalha::Leitura, 0, source.errorString()};
    return copiaAtomica(source, source.size(), alvo, PermissoesCopia::DoAlvo);
}

// Gives gtest the variant's name in failure output instead of raw bytes.
void PrintTo(const Operacao& op, std::ostream* os)
{
    *os << op.name;
}

class SubstituicaoTest : public ::testing::TestWithParam<Operacao> {
  protected:
    void SetUp() override { ASSERT_TRUE(pastas.ok()); }

    // Runs the variant under test from the source to the target.
    ResultadoArquivo substitui() const { return GetParam().substitui(pastas.origem(), pastas.alvo()); }

    // The target as it was, and nothing else in its folder.
    void esperaAlvoIntacto() const
    {
        EXPECT_EQ(le(pastas.alvo()), kAntigo);
        EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
    }

    Pastas pastas;
};

TEST_P(SubstituicaoTest, PutsTheNewContentInPlaceWithTheTargetsModeAndLeavesNothingElse)
{
    const ResultadoArquivo result = substitui();
    ASSERT_TRUE(result.ok()) << qPrintable(result.falha().mensagem);
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    // 0640 is the target's old mode, not the source's 0644: each variant keeps the mode of the
    // file it replaces.
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0640));
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
    // The source must be left untouched by the copy.
    EXPECT_EQ(le(pastas.origem()), kNovo);
}

TEST_P(SubstituicaoTest, AFolderAtTheTargetsNameStaysAndNothingIsLeft)
{
    // The target name is a non-empty folder, so the replacement must fail, not nest into it or
    // empty it.
    const QString pasta = pastas.pastaAlvo() + QStringLiteral("/PASTA.DAT");
    ASSERT_TRUE(QDir().mkdir(pasta));
    ASSERT_TRUE(escreve(pasta + QStringLiteral("/dentro"), kAntigo, 0644));

    const ResultadoArquivo result = GetParam().substitui(pastas.origem(), pasta);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.falha().tipo, TipoFalha::Substituicao);
    EXPECT_FALSE(result.falha().mensagem.isEmpty());
    // The errno in the failure is EISDIR, and the folder's own file keeps its old content.
    EXPECT_EQ(result.falha().erro, EISDIR);
    EXPECT_EQ(le(pasta + QStringLiteral("/dentro")), kAntigo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()),
              (QStringList{QStringLiteral("ALVO.DAT"), QStringLiteral("PASTA.DAT")}));
}

TEST_P(SubstituicaoTest, AFolderThatCannotBeWrittenLeavesTheTargetWhole)
{
    // The target itself may be written; its folder may not.
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.pastaAlvo()).constData(), 0555), 0);
    // The replacement runs in a child, so it can drop privileges without affecting the test
    // process; its exit code carries the result.
    const int code = teste::codigoDoFilho([&] {
        if (!teste::semPrivilegios())
            return kSemPrivilegiosParaLargar;
        return codigo(substitui());
    });
    if (code == kSemPrivilegiosParaLargar)
        GTEST_SKIP() << "this process runs as root and may not drop its privileges";
    // The folder is 0555, so no new file can be made beside the target. That is a write failure,
    // and the old target stays the only entry.
    EXPECT_EQ(code, int(TipoFalha::Gravacao));
    esperaAlvoIntacto();
}

TEST_P(SubstituicaoTest, AFullDiskLeavesTheTargetWholeAndNoPartialCopy)
{
    // The file size limit stands for the disk filling up in the middle of the new content.
    const int code = teste::codigoDoFilho([&] {
        // kNovo is 3 * 65536 + 17 bytes. A 65536-byte file size limit lets the first block through
        // and fails a later write partway through the new content.
        const rlimit limit{65536, 65536};
        ::signal(SIGXFSZ, SIG_IGN);
        // 99 is neither a failure kind the test expects nor kFeito, so a limit that cannot be set
        // fails the test.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        return codigo(substitui());
    });
    EXPECT_EQ(code, int(TipoFalha::Gravacao));
    esperaAlvoIntacto();
}

TEST_P(SubstituicaoTest, KilledBeforeTheRenameLeavesTheTargetWholeAndALeftoverOnlyTheCleanupRemoves)
{
    // The child is held just before the final rename, so what a replacement leaves when it is cut
    // short can be looked at.
    teste::FilhoParadoAntesDeRenomear filho([&] { (void)substitui(); });
    ASSERT_TRUE(filho.parado());

    // Stopped at the last moment: the new content lies whole beside the old target.
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
    const QStringList atMoment = entradas(pastas.pastaAlvo());
    // The listing holds the temporary file and ALVO.DAT. The leading '.' sorts before 'A', so
    // first() is the leftover.
    ASSERT_EQ(atMoment.size(), 2);
    const QString leftover = atMoment.first();
    EXPECT_TRUE(leftover.startsWith(QStringLiteral(".zev7kq-tmp-"))) << qPrintable(leftover);
    EXPECT_EQ(le(pastas.pastaAlvo() + u'/' + leftover), kNovo);
    // A cleanup while the writer lives leaves its file alone.
    EXPECT_EQ(removeSobrasTemporarias(pastas.pastaAlvo()), 0);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), atMoment);

    // Once the writer is dead, the same cleanup removes exactly the one leftover and the target is
    // as it was.
    ASSERT_TRUE(filho.mata());
    EXPECT_EQ(removeSobrasTemporarias(pastas.pastaAlvo()), 1);
    esperaAlvoIntacto();
}

// Every SubstituicaoTest runs once for each of the three variants, named in the test name.
INSTANTIATE_TEST_SUITE_P(Operacoes, SubstituicaoTest,
                         ::testing::Values(Operacao{"Copia", porCopia},
                                           Operacao{"CopiaDoAberto", porCopiaDoAberto},
                                           Operacao{"Gravacao", porGravacao}),
                         [](const ::testing::TestParamInfo<Operacao>& caso) {
                             return std::string(caso.param.name);
                         });

// The permission rules of a copy.
struct RegraCopia {
    const char* name;
    PermissoesCopia regra;
    std::optional<mode_t> modoAlvo;  // none: no target yet
    mode_t modoOrigem;
    mode_t esperado;
    mode_t mascara = 022;   // the umask during the copy
    // Only programa decides whether the source is prefixed as a program, under any rule.
    bool programa = false;  // the source is an ELF file
};

void PrintTo(const RegraCopia& c, std::ostream* os)
{
    *os << c.name;
}

class RegraCopiaTest : public ::testing::TestWithParam<RegraCopia> {};

TEST_P(RegraCopiaTest, GivesTheCopyTheModeOfItsRule)
{
    const RegraCopia& c = GetParam();
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    // The literal is split because a hex escape takes in every hex digit after it: "\x7fELF" would
    // read E as part of the escape.
    const QByteArray novo = c.programa ? QByteArray("\x7f"
                                                    "ELF") +
                                             kNovo
                                       : kNovo;
    ASSERT_TRUE(escreve(pastas.origem(), novo, c.modoOrigem));
    // With a mode, the existing target is given that mode. Without one, it is deleted so the copy
    // makes a new file.
    if (c.modoAlvo) {
        ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), *c.modoAlvo), 0);
    } else {
        ASSERT_TRUE(QFile::remove(pastas.alvo()));
    }

    // umask is process-wide, so it is set only around the copy and restored right after, before
    // any assertion can return early.
    const mode_t previous = ::umask(c.mascara);
    const ResultadoArquivo result = copiaAtomica(pastas.origem(), pastas.alvo(), c.regra);
    ::umask(previous);
    ASSERT_TRUE(result.ok()) << qPrintable(result.falha().mensagem);
    // std::oct prints a mismatched mode in octal, as the rows write it.
    EXPECT_EQ(modo(pastas.alvo()), c.esperado) << std::oct << modo(pastas.alvo());
    EXPECT_EQ(le(pastas.alvo()), novo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
}

// Worked rows: DoAlvo keeps the target's 0640 over a 0755 source and drops setuid (04755 becomes
// 0755). With no target the copy gets 0644. DoAlvoExecutavel adds execute wherever read is set
// (0640 becomes 0750, 0604 becomes 0705) and never keeps write for group or others (0666 becomes
// 0755). DaInstalacao ignores both files: programs get 0755 and data 0644, less the umask (0755 &
// ~077 = 0700, 0644 & ~027 = 0640), and never setuid or setgid.
INSTANTIATE_TEST_SUITE_P(
    Regras, RegraCopiaTest,
    ::testing::Values(
        RegraCopia{"DoAlvo", PermissoesCopia::DoAlvo, 0640, 0755, 0640},
        RegraCopia{"DoAlvoSemAlvo", PermissoesCopia::DoAlvo, std::nullopt, 0700, 0644},
        RegraCopia{"DoAlvoSemSetuid", PermissoesCopia::DoAlvo, 04755, 0644, 0755},
        RegraCopia{"ExecutavelOndeOGrupoLe", PermissoesCopia::DoAlvoExecutavel, 0640, 0644, 0750},
        RegraCopia{"ExecutavelOndeOsOutrosLeem", PermissoesCopia::DoAlvoExecutavel, 0604, 0644, 0705},
        RegraCopia{"ExecutavelSoDoDono", PermissoesCopia::DoAlvoExecutavel, 0600, 0644, 0700},
        RegraCopia{"ExecutavelSemAlvo", PermissoesCopia::DoAlvoExecutavel, std::nullopt, 0600, 0755},
        RegraCopia{"ExecutavelNuncaGravavelPorOutros", PermissoesCopia::DoAlvoExecutavel, 0666, 0644, 0755},
        // The installation's modes: what the file is decides, never the medium's mode (a stick
        // mounted without a mask shows every file as 0777) nor the replaced file's.
        RegraCopia{"InstalacaoProgramaMascara000", PermissoesCopia::DaInstalacao, std::nullopt, 0777, 0755,
                   000, true},
        RegraCopia{"InstalacaoProgramaMascara077", PermissoesCopia::DaInstalacao, 0777, 0777, 0700, 077,
                   true},
        RegraCopia{"InstalacaoDadosMascara000", PermissoesCopia::DaInstalacao, 0666, 0777, 0644, 000},
        RegraCopia{"InstalacaoDadosMascara077", PermissoesCopia::DaInstalacao, std::nullopt, 0777, 0600, 077},
        RegraCopia{"InstalacaoDadosMascara027", PermissoesCopia::DaInstalacao, 0600, 0600, 0640, 027},
        RegraCopia{"InstalacaoSemSetuid", PermissoesCopia::DaInstalacao, std::nullopt, 04777, 0755, 022,
                   true},
        RegraCopia{"InstalacaoSemSetgid", PermissoesCopia::DaInstalacao, std::nullopt, 02777, 0755, 022,
                   true},
        RegraCopia{"InstalacaoDadosSemSetuid", PermissoesCopia::DaInstalacao, 04644, 06777, 0644}),
    [](const ::testing::TestParamInfo<RegraCopia>& caso) { return std::string(caso.param.name); });

TEST(CopiaAtomica, ASourceThatIsNoFileIsRefusedAndTheTargetStaysWhole)
{
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    const QString pasta = QFileInfo(pastas.origem()).absolutePath();
    const QString fifo = pasta + QStringLiteral("/FIFO.DAT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // A missing file, a folder, a FIFO and a path below a regular file are all refused as Ausente,
    // with the path in the message. The target and its folder are unchanged each time.
    for (const QString& origem :
         {pasta + QStringLiteral("/AUSENTE.DAT"), pasta, fifo, pasta + QStringLiteral("/NOVO.DAT/abaixo")}) {
        const ResultadoArquivo result = copiaAtomica(origem, pastas.alvo(), PermissoesCopia::DaInstalacao);
        ASSERT_FALSE(result.ok()) << qPrintable(origem);
        EXPECT_EQ(result.falha().tipo, TipoFalha::Ausente) << qPrintable(origem);
        EXPECT_TRUE(result.falha().mensagem.contains(origem)) << qPrintable(result.falha().mensagem);
        EXPECT_EQ(le(pastas.alvo()), kAntigo);
        EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
    }
}

// From an open file, the bytes from where it stands up to the length given, and only those; a file
// that ends before them is a failure that leaves the target whole.
TEST(CopiaAtomica, FromAnOpenFileCopiesTheGivenLengthOrFailsWhenItEndsShort)
{
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    // The source is a 6-byte header, kNovo, then a 10-byte trailer. The copy should take only the
    // middle.
    ASSERT_TRUE(escreve(pastas.origem(), QByteArray("cabeca") + kNovo + QByteArray("assinatura"), 0644));
    QFile source(pastas.origem());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));

    // The copy starts at the file's current position, here just past the 6-byte header.
    ASSERT_TRUE(source.seek(6));
    const ResultadoArquivo curta =
        copiaAtomica(source, kNovo.size() + 11, pastas.alvo(), PermissoesCopia::DoAlvo);
    // kNovo.size() + 11 is one byte more than the 10-byte trailer leaves after the seek, so the
    // source ends short. That is a Leitura failure, and no partial target or leftover remains.
    ASSERT_FALSE(curta.ok());
    EXPECT_EQ(curta.falha().tipo, TipoFalha::Leitura);
    EXPECT_FALSE(curta.falha().mensagem.isEmpty());
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});

    // The failed copy moved the file position, so it is set back before the exact-length copy.
    ASSERT_TRUE(source.seek(6));
    const ResultadoArquivo feita =
        copiaAtomica(source, kNovo.size(), pastas.alvo(), PermissoesCopia::DoAlvoExecutavel);
    ASSERT_TRUE(feita.ok()) << feita.falha().mensagem.toStdString();
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    // DoAlvoExecutavel turns the target's 0640 into 0750, as in the rule rows.
    EXPECT_EQ(modo(pastas.alvo()), mode_t{0750});
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
}

TEST(CopiaAtomica, ALinkAtTheTargetIsReplacedNotFollowed)
{
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    const QString link = pastas.pastaAlvo() + QStringLiteral("/LINK.DAT");
    // LINK.DAT is a symbolic link to the existing target.
    ASSERT_TRUE(QFile::link(pastas.alvo(), link));

    ASSERT_TRUE(copiaAtomica(pastas.origem(), link, PermissoesCopia::DoAlvo).ok());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(le(link), kNovo);
    EXPECT_EQ(modo(link), mode_t(0640));  // the mode of the file the link led to
    // The file the link led to keeps its old content: the link name now holds the new file.
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
}

class GravaAtomica : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(pastas.ok()); }
    Pastas pastas;
};

TEST_F(GravaAtomica, ANewFileTakesTheUmasksModeAndAnExistingOneKeepsItsOwn)
{
    const QString novo = pastas.pastaAlvo() + QStringLiteral("/NOVO.TXT");
    // 0644 less umask 027 gives 0640 for the new file.
    const mode_t previous = ::umask(027);
    const ResultadoArquivo created = gravaAtomica(novo, kNovo);
    ::umask(previous);
    ASSERT_TRUE(created.ok()) << qPrintable(created.falha().mensagem);
    EXPECT_EQ(modo(novo), mode_t(0640));
    EXPECT_EQ(le(novo), kNovo);

    // The existing target is set to 0604 before the write.
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), 0604), 0);
    // An empty payload is valid: the file ends up empty and keeps its 0604.
    ASSERT_TRUE(gravaAtomica(pastas.alvo(), QByteArray()).ok());
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0604));
    EXPECT_EQ(le(pastas.alvo()), QByteArray());

    // Owner read, write and execute are 0700; ReadUser is also the owner's read on Unix. ReadGroup
    // adds 040 and ExeOther adds 01, so the explicit mode is 0741, set as given.
    const QFileDevice::Permissions atalho = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                            QFileDevice::ReadGroup | QFileDevice::ExeOther;
    ASSERT_TRUE(gravaAtomica(pastas.alvo(), kAntigo, atalho).ok());
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0741));
    EXPECT_EQ(entradas(pastas.pastaAlvo()),
              (QStringList{QStringLiteral("ALVO.DAT"), QStringLiteral("NOVO.TXT")}));
}

// Modes under any umask: a new file rw-r--r-- less the umask, an existing one its own less write for
// group and others.
TEST_F(GravaAtomica, ModesFollowTheUmaskAndNeverLetOthersWrite)
{
    // Worked rows: a new file under umask 077 gets 0644 & ~077 = 0600. An existing 0666 loses
    // group and other write and becomes 0644. 0777 under umask 022 becomes 0755. 0600 stays 0600.
    const struct {
        const char* caso;
        std::optional<mode_t> existente;
        mode_t mascara;
        mode_t esperado;
    } casos[] = {
        {"new, umask 000", std::nullopt, 000, 0644},   {"new, umask 077", std::nullopt, 077, 0600},
        {"existing 0666, umask 000", 0666, 000, 0644}, {"existing 0777", 0777, 022, 0755},
        {"existing 0600, umask 000", 0600, 000, 0600},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString path = pastas.pastaAlvo() + QStringLiteral("/MODO.TXT");
        // Removed before each case, so a new-file row starts with no file at the name.
        QFile::remove(path);
        if (c.existente) {
            ASSERT_TRUE(escreve(path, kAntigo, *c.existente));
        }
        const mode_t previous = ::umask(c.mascara);
        const ResultadoArquivo result = gravaAtomica(path, kNovo);
        ::umask(previous);
        ASSERT_TRUE(result.ok()) << qPrintable(result.falha().mensagem);
        EXPECT_EQ(modo(path), c.esperado) << std::oct << modo(path);
        EXPECT_EQ(le(path), kNovo);
    }
}

// A link planted at the name (one to a file of the user's, one to where nothing is yet) is replaced by
// the new file; what it pointed at is never written or made.
TEST_F(GravaAtomica, ALinkAtTheNameIsReplacedNeverFollowed)
{
    // A folder outside the target folder, holding what the links point at, so anything written
    // through a link would show there.
    QTemporaryDir outside;
    const QString perfil = outside.filePath(QStringLiteral(".profile"));
    ASSERT_TRUE(escreve(perfil, kAntigo, 0644));
    const QString nada = outside.filePath(QStringLiteral("nada"));
    // The links lead to an existing file, to a path that does not exist, and by a relative name to
    // ALVO.DAT beside the link.
    for (const QString& destinoDoLink : {perfil, nada, QStringLiteral("ALVO.DAT")}) {
        SCOPED_TRACE(destinoDoLink.toStdString());
        const QString link = pastas.pastaAlvo() + QStringLiteral("/Leia Me.desktop");
        // The previous case left a regular file at the name, so it is removed before the link is
        // made.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(destinoDoLink, link));
        ASSERT_TRUE(gravaAtomica(link, kNovo).ok());
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(le(link), kNovo);
        // The file gets a new file's mode, 0644 less the umask, not the mode of what the link led
        // to. copiaAtomica with DoAlvo, by contrast, takes the linked file's 0640.
        EXPECT_EQ(modo(link), mode_t(0644) & ~mascaraCriacao());
    }
    EXPECT_EQ(le(perfil), kAntigo);
    EXPECT_EQ(modo(perfil), mode_t(0644));
    EXPECT_FALSE(QFileInfo::exists(nada));
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
}

TEST_F(GravaAtomica, AFileThisUserMayNotWriteIsRefused)
{
    // The folder is writable by everyone, so the child could make and rename a temporary file
    // there.
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.pastaAlvo()).constData(), 0777), 0);
    // The target alone is read-only. The write is refused as Substituicao, even though a rename in
    // this folder would succeed.
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), 0444), 0);
    const int code = teste::codigoDoFilho([&] {
        if (!teste::semPrivilegios())
            return kSemPrivilegiosParaLargar;
        return codigo(gravaAtomica(pastas.alvo(), kNovo));
    });
    if (code == kSemPrivilegiosParaLargar)
        GTEST_SKIP() << "this process runs as root and may not drop its privileges";
    EXPECT_EQ(code, int(TipoFalha::Substituicao));
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
}

TEST(RenomeiaSobre, PutsTheSourceInPlaceOrLeavesBothAsTheyWere)
{
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    const QString novo = pastas.pastaAlvo() + QStringLiteral("/ALVO.NEW");
    ASSERT_TRUE(escreve(novo, kNovo, 0600));

    const QString pasta = pastas.pastaAlvo() + QStringLiteral("/PASTA");
    ASSERT_TRUE(QDir().mkdir(pasta));
    ASSERT_TRUE(escreve(pasta + QStringLiteral("/dentro"), kAntigo, 0644));
    // The target is a folder, so the rename fails as Substituicao.
    EXPECT_EQ(codigo(renomeiaSobre(novo, pasta)), int(TipoFalha::Substituicao));
    // The source does not exist, so the rename fails as Ausente. Both failures leave the source
    // and the target as they were.
    EXPECT_EQ(codigo(renomeiaSobre(novo + QStringLiteral("X"), pastas.alvo())), int(TipoFalha::Ausente));
    EXPECT_EQ(le(novo), kNovo);
    EXPECT_EQ(le(pastas.alvo()), kAntigo);

    // The rename succeeds: the target holds the new content and the source name is gone.
    const ResultadoArquivo result = renomeiaSobre(novo, pastas.alvo());
    ASSERT_TRUE(result.ok()) << qPrintable(result.falha().mensagem);
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    EXPECT_FALSE(QFile::exists(novo));
}

// The cleanup: only regular files of exactly the temporary names' shape, never what a link leads to.
TEST(RemoveSobrasTemporarias, RemovesItsOwnLeftoversAndNothingElse)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString pasta = dir.path();
    // Taken as our shape: the prefix followed by exactly six letters or digits.
    const QStringList ours = {QStringLiteral(".zev7kq-tmp-a8Xq2Z"), QStringLiteral(".zev7kq-tmp-000000"),
                              QStringLiteral(".zev7kq-tmp-ZZZZZZ")};
    // Names that differ in one way each: five or seven characters, a symbol, an extension, no
    // leading dot, upper case, a '-', a non-ASCII letter, something before the prefix. Also a name
    // of another pattern and the real target. All of them must survive.
    const QStringList users = {QStringLiteral(".zev7kq-tmp-a8Xq2"),
                               QStringLiteral(".zev7kq-tmp-a8Xq2Zb"),
                               QStringLiteral(".zev7kq-tmp-a8Xq2!"),
                               QStringLiteral(".zev7kq-tmp-a8Xq2Z.txt"),
                               QStringLiteral("zev7kq-tmp-a8Xq2Z"),
                               QStringLiteral(".ZEV7KQ-TMP-a8Xq2Z"),
                               QStringLiteral(".zev7kq-tmp-a8Xq-Z"),
                               QStringLiteral(".zev7kq-tmp-a8Xqç2"),
                               QStringLiteral("x.zev7kq-tmp-a8Xq2Z"),
                               QStringLiteral("ZEV 7KQ.desktop.jxIirp"),
                               QStringLiteral("ALVO.DAT")};
    for (const QString& name : ours + users)
        ASSERT_TRUE(escreve(pasta + u'/' + name, kAntigo, 0644)) << qPrintable(name);
    // A link and a folder of our shape, and the file the link leads to.
    const QString alheio = outside.filePath(QStringLiteral("ALHEIO.DAT"));
    ASSERT_TRUE(escreve(alheio, kAntigo, 0644));
    // A link of our shape whose target lies outside. The cleanup must leave both the link and what
    // it leads to.
    ASSERT_TRUE(QFile::link(alheio, pasta + QStringLiteral("/.zev7kq-tmp-LinkAo")));
    // A folder of our shape with a file of our shape inside. The cleanup does not remove folders
    // or look into them.
    ASSERT_TRUE(QDir(pasta).mkdir(QStringLiteral(".zev7kq-tmp-Pastas")));
    ASSERT_TRUE(escreve(pasta + QStringLiteral("/.zev7kq-tmp-Pastas/.zev7kq-tmp-dentro"), kAntigo, 0644));

    // Only the three regular files of our shape are counted and removed.
    EXPECT_EQ(removeSobrasTemporarias(pasta), int(ours.size()));
    QStringList left =
        users + QStringList{QStringLiteral(".zev7kq-tmp-LinkAo"), QStringLiteral(".zev7kq-tmp-Pastas")};
    left.sort();
    EXPECT_EQ(entradas(pasta), left);
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/.zev7kq-tmp-LinkAo")).isSymLink());
    EXPECT_EQ(le(alheio), kAntigo);
    EXPECT_EQ(entradas(pasta + QStringLiteral("/.zev7kq-tmp-Pastas")),
              QStringList{QStringLiteral(".zev7kq-tmp-dentro")});
    // A second run finds nothing, and a folder that does not exist counts 0, not an error.
    EXPECT_EQ(removeSobrasTemporarias(pasta), 0);
    EXPECT_EQ(removeSobrasTemporarias(pasta + QStringLiteral("/nao-existe")), 0);
}

TEST(RemoveSobrasTemporarias, LeavesAFileItsWriterStillHolds)
{
    QTemporaryDir dir;
    const QString sobra = dir.filePath(QStringLiteral(".zev7kq-tmp-Vivo01"));
    ASSERT_TRUE(escreve(sobra, kAntigo, 0600));
    QFile holder(sobra);
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    // The exclusive lock held on an open descriptor stands for a writer that is still running.
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(removeSobrasTemporarias(dir.path()), 0);
    EXPECT_TRUE(QFile::exists(sobra));
    holder.close();
    // Closing the descriptor drops the flock lock, so the file is now a leftover and is removed.
    EXPECT_EQ(removeSobrasTemporarias(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(sobra));
}

// Folders made for the installation are never writable by group or others, whatever the umask; the
// umask only takes more away. Folders that exist stay as they are.
TEST(CriaPastaComAcima, MakesEveryMissingFolderWithoutWriteForOthers)
{
    QTemporaryDir dir;
    const QString existente = dir.filePath(QStringLiteral("existente"));
    ASSERT_EQ(::mkdir(QFile::encodeName(existente).constData(), 0700), 0);
    // 0755 less the umask: 000 gives 0755, 077 gives 0700. Umask 002 also gives 0755, because
    // other-write is never granted anyway.
    for (const auto& [mascara, esperado] : {std::pair<mode_t, mode_t>{000, 0755}, {077, 0700}, {002, 0755}}) {
        SCOPED_TRACE(mascara);
        // The umask written in octal makes a fresh chain per case (m0, m77, m2), so each case
        // creates all three levels.
        const QString pasta = existente + QStringLiteral("/m%1/a/b").arg(mascara, 0, 8);
        const mode_t previous = ::umask(mascara);
        const bool feito = criaPastaComAcima(pasta);
        // Read while the test's umask is in force: mascaraCriacao reports the umask just set.
        EXPECT_EQ(mascaraCriacao(), mascara);
        ::umask(previous);
        ASSERT_TRUE(feito);
        for (const QString& made :
             {pasta, QFileInfo(pasta).path(), QFileInfo(QFileInfo(pasta).path()).path()})
            EXPECT_EQ(modo(made), esperado) << made.toStdString();
        // The folder that existed before keeps its 0700.
        EXPECT_EQ(modo(existente), mode_t(0700));
    }
    ASSERT_TRUE(escreve(dir.filePath(QStringLiteral("arquivo")), kAntigo, 0644));
    // A path below a regular file, or a regular file at the name, cannot become a folder.
    EXPECT_FALSE(criaPastaComAcima(dir.filePath(QStringLiteral("arquivo/abaixo"))));
    EXPECT_FALSE(criaPastaComAcima(dir.filePath(QStringLiteral("arquivo"))));
}

// The chain check, as ssh checks the folders of a key: each folder from the root down to the one
// given (as written and as its links resolve), refused when another user could change it.
TEST(PastaAlteravelPorOutros, NamesTheFirstFolderOfTheChainAnotherUserCouldChange)
{
    QTemporaryDir dir;
    // The canonical base path resolves any link in the temporary path, so the folder named in a
    // result matches the paths built here.
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    const auto pasta = [&](const QString& name, mode_t mode) {
        const QString path = base + u'/' + name;
        // mkdir's mode is reduced by the umask, so chmod then sets the exact mode, including the
        // sticky bit.
        EXPECT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0) << path.toStdString();
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    const QString propria = pasta(QStringLiteral("propria"), 0755);
    const QString grupo = pasta(QStringLiteral("grupo"), 0775);
    const QString outros = pasta(QStringLiteral("outros"), 0757);
    const QString comum = pasta(QStringLiteral("comum"), 01777);
    const QString abaixoDaComum = pasta(QStringLiteral("comum/minha"), 0755);
    const QString aberta = pasta(QStringLiteral("aberta"), 0777);
    const QString abaixoDaAberta = pasta(QStringLiteral("aberta/minha"), 0755);
    // A link from the base to a folder inside the open folder: resolving it leads through aberta.
    ASSERT_TRUE(QFile::link(abaixoDaAberta, base + QStringLiteral("/link-para-aberta")));
    // A link inside the open folder pointing back to the user's own folder. The path as written
    // still passes through aberta.
    ASSERT_TRUE(QFile::link(propria, abaixoDaAberta + QStringLiteral("/link-para-propria")));

    const QString gravam = QStringLiteral("outros usuários podem gravar na pasta");
    const struct {
        QString caminho;
        std::optional<PastaAlteravel> esperado;
    } casos[] = {
        {propria, std::nullopt},
        {propria + QStringLiteral("/ainda/nao/existe"), std::nullopt},
        {grupo, PastaAlteravel{grupo, gravam}},
        {outros, PastaAlteravel{outros, gravam}},
        {grupo + QStringLiteral("/nova"), PastaAlteravel{grupo, gravam}},
        // Above the folder, the sticky bit keeps others from replacing what is not theirs; the folder
        // that would hold the programs is never shared.
        {abaixoDaComum, std::nullopt},
        {comum + QStringLiteral("/nova"), std::nullopt},
        {comum, PastaAlteravel{comum, gravam}},
        {abaixoDaAberta, PastaAlteravel{aberta, gravam}},
        {base + QStringLiteral("/link-para-aberta"), PastaAlteravel{aberta, gravam}},
        {abaixoDaAberta + QStringLiteral("/link-para-propria"), PastaAlteravel{aberta, gravam}},
        {propria + QStringLiteral("/../aberta/minha"), PastaAlteravel{aberta, gravam}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        const auto alteravel = pastaAlteravelPorOutros(c.caminho);
        // Prints the folder found, or "-" when none is reported.
        EXPECT_EQ(alteravel, c.esperado) << (alteravel ? alteravel->pasta.toStdString() : std::string("-"));
    }

    // Making a folder owned by another user needs chown, which only root may do.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder owned by another user needs root to make; not checked here";
    const QString alheia = pasta(QStringLiteral("alheia"), 0755);
    // Handed to uid and gid 65534. Both the folder and a missing path below it are then reported
    // as belonging to another user.
    ASSERT_EQ(::chown(QFile::encodeName(alheia).constData(), 65534, 65534), 0);
    for (const QString& caminho : {alheia, alheia + QStringLiteral("/nova")})
        EXPECT_EQ(pastaAlteravelPorOutros(caminho),
                  (PastaAlteravel{alheia, QStringLiteral("a pasta pertence a outro usuário")}));
}

}  // namespace
}  // namespace zev
