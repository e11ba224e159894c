// The single-instance lock: whatever a lock file holds or an earlier start left behind, only a live
// holder keeps the lock from being taken; a holder that dies frees it.
#include "platform/core/TravaInstancia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zev {
namespace {

using Resultado = TravaInstancia::Resultado;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What an earlier start may have left in the folder: the lock file's content (none: no file) and a
// takeover marker.
struct Sobra {
    const char* name;
    std::optional<QByteArray> conteudo;
    bool marcadorTomada;
};

void PrintTo(const Sobra& c, std::ostream* os)
{
    *os << c.name;
}

class SobraTest : public ::testing::TestWithParam<Sobra> {};

TEST_P(SobraTest, NeverKeepsTheLockFromBeingTaken)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("PROGRAMA.lck"));
    if (GetParam().conteudo) {
        ASSERT_TRUE(writeFile(lock, *GetParam().conteudo));
    }
    if (GetParam().marcadorTomada) {
        ASSERT_TRUE(writeFile(lock + QStringLiteral(".rmlock"), QByteArray::number(getpid()) + "\n"));
    }

    TravaInstancia trava;
    EXPECT_EQ(trava.adquire(lock), Resultado::Adquirida);
    EXPECT_TRUE(trava.adquirida());
    EXPECT_TRUE(trava.motivo().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sobras, SobraTest,
    ::testing::Values(Sobra{"SemArquivo", std::nullopt, false}, Sobra{"Vazio", QByteArray(), false},
                      Sobra{"Lixo", QByteArray("\xff\xfe\x00\x01 not a process id\n", 22), false},
                      // A process id of a live process (this one) that holds no lock.
                      Sobra{"PidDeProcessoVivo", QByteArray::number(getpid()) + "\nPROGRAMA\nmaquina\n",
                            false},
                      // A takeover killed midway: the marker left next to an empty file.
                      Sobra{"TomadaInterrompida", QByteArray(), true},
                      Sobra{"TomadaInterrompidaSemArquivo", std::nullopt, true}),
    [](const ::testing::TestParamInfo<Sobra>& caso) { return std::string(caso.param.name); });

TEST(TravaInstancia, SecondHolderIsRefusedUntilTheFirstReleases)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("PROGRAMA.lck"));
    auto primeira = std::make_optional<TravaInstancia>();
    ASSERT_EQ(primeira->adquire(lock), Resultado::Adquirida);

    TravaInstancia segunda;
    EXPECT_EQ(segunda.adquire(lock), Resultado::OutraEmExecucao);
    EXPECT_FALSE(segunda.adquirida());
    EXPECT_TRUE(QFile::exists(lock));

    primeira.reset();
    EXPECT_TRUE(QFile::exists(lock));  // the file stays; only its lock went
    EXPECT_EQ(segunda.adquire(lock), Resultado::Adquirida);
}

// A child process that takes the lock, reports it through a pipe and then waits to be killed.
pid_t childHolding(const QByteArray& path)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const int fd = open(path.constData(), O_RDWR | O_CREAT, 0644);
        const char ok = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'S' : 'N';
        if (write(ready[1], &ok, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char answer = 0;
    const bool held = child > 0 && read(ready[0], &answer, 1) == 1 && answer == 'S';
    close(ready[0]);
    if (child > 0 && !held) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST(TravaInstancia, LiveHolderInAnotherProcessIsRefusedAndAKilledOneFreesTheLock)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("PROGRAMA.lck"));
    const pid_t child = childHolding(QFile::encodeName(lock));
    ASSERT_GT(child, 0);

    TravaInstancia trava;
    EXPECT_EQ(trava.adquire(lock), Resultado::OutraEmExecucao);

    // Killed the hardest way: no code of the holder runs, the kernel frees the lock.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(trava.adquire(lock), Resultado::Adquirida);
}

TEST(TravaInstancia, LockFileThatCannotBeOpenedIsAFailureWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PASTA.lck")));
    for (const QString& path : {dir.filePath(QStringLiteral("PASTA.lck")),
                                dir.filePath(QStringLiteral("nao-existe/PROGRAMA.lck"))}) {
        TravaInstancia trava;
        EXPECT_EQ(trava.adquire(path), Resultado::Falha) << qPrintable(path);
        EXPECT_FALSE(trava.adquirida());
        EXPECT_FALSE(trava.motivo().isEmpty());
    }
}

}  // namespace
}  // namespace zev
