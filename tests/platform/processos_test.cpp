// Starting other programs: a program that is not the suite's never receives the variables that lead
// the installed suite to its own Qt and SQLite; the suite's own programs receive them as this process
// has them. Each program started here is a recorder that writes its arguments and environment.
#include "common/AmbienteTeste.h"
#include "platform/core/Processos.h"
#include "platform/core/Reinicio.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

// A program at path that writes its arguments and its environment to registro, whole, and ends. It
// names its tools by their full paths, so it runs whatever PATH says.
void escreveGravador(const QString& path, const QString& registro)
{
    teste::escreveArquivo(path, QStringLiteral("#!/bin/sh\n"
                                               "{ printf 'ARG=%s\\n' \"$@\"; /usr/bin/env; } > '%1.parcial'\n"
                                               "/bin/mv '%1.parcial' '%1'\n")
                                    .arg(registro)
                                    .toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// The recorded lines once the file is there; nothing after a generous wait.
std::optional<QList<QByteArray>> esperaRegistro(const QString& caminho)
{
    const QDeadlineTimer prazo(30000);
    while (!QFileInfo::exists(caminho)) {
        if (prazo.hasExpired())
            return std::nullopt;
        QThread::msleep(10);
    }
    return teste::leArquivo(caminho).split('\n');
}

bool temVariavelDaSuite(const QList<QByteArray>& linhas)
{
    for (const QByteArray& linha : linhas)
        if (linha.startsWith("LD_LIBRARY_PATH=") || linha.startsWith("QT_QPA_PLATFORM_PLUGIN_PATH="))
            return true;
    return false;
}

class ProcessosTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        bin = dir.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        // Only the test's folder on the search path: no real program can be reached by name.
        ambiente.emplace(dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")),
                         std::initializer_list<std::pair<const char*, QString>>{
                             {"PATH", bin},
                             {"LD_LIBRARY_PATH", QStringLiteral("/opt/zev/System32:/opt/zev/DAO")},
                             {"QT_QPA_PLATFORM_PLUGIN_PATH", QStringLiteral("/opt/zev/System32")},
                             {"ZEV_TESTE_HERDADA", QStringLiteral("sim")}});
    }
    void TearDown() override { ambiente.reset(); }

    QTemporaryDir dir;
    QString bin;
    std::optional<teste::AmbienteTemporario> ambiente;
};

TEST_F(ProcessosTest, TheEnvironmentsOfOtherProgramsAndOfTheSuites)
{
    const QProcessEnvironment externo = ambienteProgramaExterno();
    EXPECT_FALSE(externo.contains(QStringLiteral("LD_LIBRARY_PATH")));
    EXPECT_FALSE(externo.contains(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH")));
    EXPECT_EQ(externo.value(QStringLiteral("ZEV_TESTE_HERDADA")), QStringLiteral("sim"));

    const QProcessEnvironment suite = ambienteProgramaDaSuite();
    EXPECT_EQ(suite.value(QStringLiteral("LD_LIBRARY_PATH")),
              QStringLiteral("/opt/zev/System32:/opt/zev/DAO"));
    EXPECT_EQ(suite.value(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH")),
              QStringLiteral("/opt/zev/System32"));
    EXPECT_EQ(suite.value(QStringLiteral("ZEV_TESTE_HERDADA")), QStringLiteral("sim"));
}

TEST_F(ProcessosTest, AnotherProgramStartsWithoutTheVariablesAndTheSuitesWithThem)
{
    const struct {
        const char* caso;
        bool (*inicia)(const QString&, const QStringList&, const QString&);
        bool comVariaveis;
    } casos[] = {{"externo", iniciaPrograma, false}, {"suite", iniciaProgramaDaSuite, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString registro = dir.filePath(QLatin1String(c.caso));
        const QString programa = bin + QStringLiteral("/gravador");
        escreveGravador(programa, registro);
        ASSERT_TRUE(c.inicia(programa, {QStringLiteral("um argumento")}, {}));
        const auto linhas = esperaRegistro(registro);
        ASSERT_TRUE(linhas);
        EXPECT_TRUE(linhas->contains("ARG=um argumento"));
        EXPECT_TRUE(linhas->contains("ZEV_TESTE_HERDADA=sim"));
        EXPECT_EQ(temVariavelDaSuite(*linhas), c.comVariaveis);
    }
}

// The restart request goes to systemctl, which finds its own libraries: a recorder stands in for it,
// the only systemctl on the search path.
TEST_F(ProcessosTest, TheRestartRequestStartsSystemctlWithoutTheVariables)
{
    const QString registro = dir.filePath(QStringLiteral("systemctl.txt"));
    escreveGravador(bin + QStringLiteral("/systemctl"), registro);
    ASSERT_EQ(QStandardPaths::findExecutable(QStringLiteral("systemctl")), bin + QStringLiteral("/systemctl"))
        << "the real systemctl must never be reached";
    substituiReinicioSistema({});
    pedeReinicioSistema();
    const auto linhas = esperaRegistro(registro);
    ASSERT_TRUE(linhas);
    EXPECT_TRUE(linhas->contains("ARG=reboot"));
    EXPECT_FALSE(temVariavelDaSuite(*linhas));
}

}  // namespace
}  // namespace zev
