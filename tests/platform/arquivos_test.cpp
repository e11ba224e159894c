// Atomic replacement of a file: whatever fails, and wherever the process is killed, the target is the
// old file or the new one, whole; what a replacement cut short leaves is one temporary file that the
// cleanup removes, and the cleanup removes nothing else.
#include "common/ProcessosFilhos.h"
#include "platform/core/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zev {
namespace {

using Falha = ResultadoArquivo::Falha;

constexpr int kSemPrivilegiosParaLargar = 100;

QByteArray conteudo(char seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// The new content spans several copy blocks and ends inside one.
const QByteArray kNovo = conteudo('n', 3 * 65536 + 17);
const QByteArray kAntigo = conteudo('a', 5000);

bool escreve(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

std::optional<QByteArray> le(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

mode_t modo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

QStringList entradas(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A source folder with the new content and a target folder with the old one; both readable by
// everyone, so an unprivileged child reaches them.
class Pastas {
  public:
    Pastas()
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        QDir(m_dir.path()).mkdir(QStringLiteral("origem"));
        QDir(m_dir.path()).mkdir(QStringLiteral("alvo"));
        m_ok = escreve(origem(), kNovo, 0644) && escreve(alvo(), kAntigo, 0640);
    }
    ~Pastas() { ::chmod(QFile::encodeName(pastaAlvo()).constData(), 0755); }

    bool ok() const { return m_ok; }
    QString origem() const { return m_dir.filePath(QStringLiteral("origem/NOVO.DAT")); }
    QString pastaAlvo() const { return m_dir.filePath(QStringLiteral("alvo")); }
    QString alvo() const { return m_dir.filePath(QStringLiteral("alvo/ALVO.DAT")); }

  private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// The two ways of replacing a file whole, given the file that holds the new content.
struct Operacao {
    const char* name;
    ResultadoArquivo (*substitui)(const QString& origem, const QString& alvo);
};

ResultadoArquivo porCopia(const QString& origem, const QString& alvo)
{
    return copiaAtomica(origem, alvo, PermissoesCopia::DoAlvo);
}

ResultadoArquivo porGravacao(const QString& origem, const QString& alvo)
{
    return gravaAtomica(alvo, le(origem).value_or(QByteArray()));
}

ResultadoArquivo porCopiaDoAberto(const QString& origem, const QString& alvo)
{
    QFile source(origem);
    if (!source.open(QIODevice::ReadOnly))
        return {Falha::LeituraOrigem, source.errorString()};
    return copiaAtomica(source, source.size(), alvo, PermissoesCopia::DoAlvo);
}

void PrintTo(const Operacao& op, std::ostream* os)
{
    *os << op.name;
}

class SubstituicaoTest : public ::testing::TestWithParam<Operacao> {
  protected:
    void SetUp() override { ASSERT_TRUE(pastas.ok()); }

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
    ASSERT_TRUE(result.feito()) << qPrintable(result.motivo);
    EXPECT_TRUE(result.motivo.isEmpty());
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0640));
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
    EXPECT_EQ(le(pastas.origem()), kNovo);
}

TEST_P(SubstituicaoTest, AFolderAtTheTargetsNameStaysAndNothingIsLeft)
{
    const QString pasta = pastas.pastaAlvo() + QStringLiteral("/PASTA.DAT");
    ASSERT_TRUE(QDir().mkdir(pasta));
    ASSERT_TRUE(escreve(pasta + QStringLiteral("/dentro"), kAntigo, 0644));

    const ResultadoArquivo result = GetParam().substitui(pastas.origem(), pasta);
    EXPECT_EQ(result.falha, Falha::Substituicao);
    EXPECT_FALSE(result.motivo.isEmpty());
    EXPECT_EQ(le(pasta + QStringLiteral("/dentro")), kAntigo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()),
              (QStringList{QStringLiteral("ALVO.DAT"), QStringLiteral("PASTA.DAT")}));
}

TEST_P(SubstituicaoTest, AFolderThatCannotBeWrittenLeavesTheTargetWhole)
{
    // The target itself may be written; its folder may not.
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.pastaAlvo()).constData(), 0555), 0);
    const int code = teste::codigoDoFilho([&] {
        if (!teste::semPrivilegios())
            return kSemPrivilegiosParaLargar;
        return int(substitui().falha);
    });
    if (code == kSemPrivilegiosParaLargar)
        GTEST_SKIP() << "this process runs as root and may not drop its privileges";
    EXPECT_EQ(code, int(Falha::Gravacao));
    esperaAlvoIntacto();
}

TEST_P(SubstituicaoTest, AFullDiskLeavesTheTargetWholeAndNoPartialCopy)
{
    // The file size limit stands for the disk filling up in the middle of the new content.
    const int code = teste::codigoDoFilho([&] {
        const rlimit limit{65536, 65536};
        ::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        return int(substitui().falha);
    });
    EXPECT_EQ(code, int(Falha::Gravacao));
    esperaAlvoIntacto();
}

TEST_P(SubstituicaoTest, KilledBeforeTheRenameLeavesTheTargetWholeAndALeftoverOnlyTheCleanupRemoves)
{
    teste::FilhoParadoAntesDeRenomear filho([&] { (void)substitui(); });
    ASSERT_TRUE(filho.parado());

    // Stopped at the last moment: the new content lies whole beside the old target.
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
    const QStringList atMoment = entradas(pastas.pastaAlvo());
    ASSERT_EQ(atMoment.size(), 2);
    const QString leftover = atMoment.first();
    EXPECT_TRUE(leftover.startsWith(QStringLiteral(".zev7kq-tmp-"))) << qPrintable(leftover);
    EXPECT_EQ(le(pastas.pastaAlvo() + u'/' + leftover), kNovo);
    // A cleanup while the writer lives leaves its file alone.
    EXPECT_EQ(removeSobrasTemporarias(pastas.pastaAlvo()), 0);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), atMoment);

    ASSERT_TRUE(filho.mata());
    EXPECT_EQ(removeSobrasTemporarias(pastas.pastaAlvo()), 1);
    esperaAlvoIntacto();
}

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
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.origem()).constData(), c.modoOrigem), 0);
    if (c.modoAlvo) {
        ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), *c.modoAlvo), 0);
    } else {
        ASSERT_TRUE(QFile::remove(pastas.alvo()));
    }

    const ResultadoArquivo result = copiaAtomica(pastas.origem(), pastas.alvo(), c.regra);
    ASSERT_TRUE(result.feito()) << qPrintable(result.motivo);
    EXPECT_EQ(modo(pastas.alvo()), c.esperado) << std::oct << modo(pastas.alvo());
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
}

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
        RegraCopia{"DaOrigem", PermissoesCopia::DaOrigem, 0600, 0751, 0751},
        RegraCopia{"DaOrigemSemAlvo", PermissoesCopia::DaOrigem, std::nullopt, 0640, 0640},
        RegraCopia{"DaOrigemSemSetgid", PermissoesCopia::DaOrigem, std::nullopt, 02755, 0755}),
    [](const ::testing::TestParamInfo<RegraCopia>& caso) { return std::string(caso.param.name); });

TEST(CopiaAtomica, ASourceThatIsNoFileIsRefusedAndTheTargetStaysWhole)
{
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    const QString pasta = QFileInfo(pastas.origem()).absolutePath();
    const QString fifo = pasta + QStringLiteral("/FIFO.DAT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& origem :
         {pasta + QStringLiteral("/AUSENTE.DAT"), pasta, fifo, pasta + QStringLiteral("/NOVO.DAT/abaixo")}) {
        const ResultadoArquivo result = copiaAtomica(origem, pastas.alvo(), PermissoesCopia::DaOrigem);
        EXPECT_EQ(result.falha, Falha::OrigemAusente) << qPrintable(origem);
        EXPECT_TRUE(result.motivo.contains(origem)) << qPrintable(result.motivo);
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
    ASSERT_TRUE(escreve(pastas.origem(), QByteArray("cabeca") + kNovo + QByteArray("assinatura"), 0644));
    QFile source(pastas.origem());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));

    ASSERT_TRUE(source.seek(6));
    const ResultadoArquivo curta =
        copiaAtomica(source, kNovo.size() + 11, pastas.alvo(), PermissoesCopia::DoAlvo);
    EXPECT_EQ(curta.falha, Falha::LeituraOrigem);
    EXPECT_FALSE(curta.motivo.isEmpty());
    EXPECT_EQ(le(pastas.alvo()), kAntigo);
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});

    ASSERT_TRUE(source.seek(6));
    const ResultadoArquivo feita =
        copiaAtomica(source, kNovo.size(), pastas.alvo(), PermissoesCopia::DoAlvoExecutavel);
    ASSERT_TRUE(feita.feito()) << feita.motivo.toStdString();
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    EXPECT_EQ(modo(pastas.alvo()), mode_t{0750});
    EXPECT_EQ(entradas(pastas.pastaAlvo()), QStringList{QStringLiteral("ALVO.DAT")});
}

TEST(CopiaAtomica, ALinkAtTheTargetIsReplacedNotFollowed)
{
    Pastas pastas;
    ASSERT_TRUE(pastas.ok());
    const QString link = pastas.pastaAlvo() + QStringLiteral("/LINK.DAT");
    ASSERT_TRUE(QFile::link(pastas.alvo(), link));

    ASSERT_TRUE(copiaAtomica(pastas.origem(), link, PermissoesCopia::DoAlvo).feito());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(le(link), kNovo);
    EXPECT_EQ(modo(link), mode_t(0640));  // the mode of the file the link led to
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
    const mode_t previous = ::umask(027);
    const ResultadoArquivo created = gravaAtomica(novo, kNovo);
    ::umask(previous);
    ASSERT_TRUE(created.feito()) << qPrintable(created.motivo);
    EXPECT_EQ(modo(novo), mode_t(0640));
    EXPECT_EQ(le(novo), kNovo);

    ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), 0604), 0);
    ASSERT_TRUE(gravaAtomica(pastas.alvo(), QByteArray()).feito());
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0604));
    EXPECT_EQ(le(pastas.alvo()), QByteArray());

    const QFileDevice::Permissions atalho = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                            QFileDevice::ReadGroup | QFileDevice::ExeOther;
    ASSERT_TRUE(gravaAtomica(pastas.alvo(), kAntigo, atalho).feito());
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0741));
    EXPECT_EQ(entradas(pastas.pastaAlvo()),
              (QStringList{QStringLiteral("ALVO.DAT"), QStringLiteral("NOVO.TXT")}));
}

TEST_F(GravaAtomica, ALinkIsFollowedToItsFileAndStays)
{
    const QString link = pastas.pastaAlvo() + QStringLiteral("/LINK.DAT");
    ASSERT_TRUE(QFile::link(QStringLiteral("ALVO.DAT"), link));
    ASSERT_TRUE(gravaAtomica(link, kNovo).feito());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    EXPECT_EQ(modo(pastas.alvo()), mode_t(0640));
    EXPECT_EQ(entradas(pastas.pastaAlvo()),
              (QStringList{QStringLiteral("ALVO.DAT"), QStringLiteral("LINK.DAT")}));
}

TEST_F(GravaAtomica, AFileThisUserMayNotWriteIsRefused)
{
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.pastaAlvo()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(pastas.alvo()).constData(), 0444), 0);
    const int code = teste::codigoDoFilho([&] {
        if (!teste::semPrivilegios())
            return kSemPrivilegiosParaLargar;
        return int(gravaAtomica(pastas.alvo(), kNovo).falha);
    });
    if (code == kSemPrivilegiosParaLargar)
        GTEST_SKIP() << "this process runs as root and may not drop its privileges";
    EXPECT_EQ(code, int(Falha::Substituicao));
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
    EXPECT_EQ(renomeiaSobre(novo, pasta).falha, Falha::Substituicao);
    EXPECT_EQ(renomeiaSobre(novo + QStringLiteral("X"), pastas.alvo()).falha, Falha::OrigemAusente);
    EXPECT_EQ(le(novo), kNovo);
    EXPECT_EQ(le(pastas.alvo()), kAntigo);

    const ResultadoArquivo result = renomeiaSobre(novo, pastas.alvo());
    ASSERT_TRUE(result.feito()) << qPrintable(result.motivo);
    EXPECT_EQ(le(pastas.alvo()), kNovo);
    EXPECT_FALSE(QFile::exists(novo));
}

// The cleanup: only regular files of exactly the temporary names' shape, never what a link leads to.
TEST(RemoveSobrasTemporarias, RemovesItsOwnLeftoversAndNothingElse)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString pasta = dir.path();
    const QStringList ours = {QStringLiteral(".zev7kq-tmp-a8Xq2Z"), QStringLiteral(".zev7kq-tmp-000000"),
                              QStringLiteral(".zev7kq-tmp-ZZZZZZ")};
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
    ASSERT_TRUE(QFile::link(alheio, pasta + QStringLiteral("/.zev7kq-tmp-LinkAo")));
    ASSERT_TRUE(QDir(pasta).mkdir(QStringLiteral(".zev7kq-tmp-Pastas")));
    ASSERT_TRUE(escreve(pasta + QStringLiteral("/.zev7kq-tmp-Pastas/.zev7kq-tmp-dentro"), kAntigo, 0644));

    EXPECT_EQ(removeSobrasTemporarias(pasta), int(ours.size()));
    QStringList left =
        users + QStringList{QStringLiteral(".zev7kq-tmp-LinkAo"), QStringLiteral(".zev7kq-tmp-Pastas")};
    left.sort();
    EXPECT_EQ(entradas(pasta), left);
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/.zev7kq-tmp-LinkAo")).isSymLink());
    EXPECT_EQ(le(alheio), kAntigo);
    EXPECT_EQ(entradas(pasta + QStringLiteral("/.zev7kq-tmp-Pastas")),
              QStringList{QStringLiteral(".zev7kq-tmp-dentro")});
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
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(removeSobrasTemporarias(dir.path()), 0);
    EXPECT_TRUE(QFile::exists(sobra));
    holder.close();
    EXPECT_EQ(removeSobrasTemporarias(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(sobra));
}

}  // namespace
}  // namespace zev
