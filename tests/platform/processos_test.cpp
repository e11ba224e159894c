// Starting other programs: a program that is not the suite's never receives the variables that lead
// the installed suite to its own Qt and SQLite; the suite's own programs receive them as this process
// has them. Each program started here is a recorder that writes its arguments and environment.
#include "common/GravadorTeste.h"
#include "platform/core/Processos.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using ProcessosTest = teste::ProgramasGravados;
using teste::escreveGravador;
using teste::esperaRegistro;
using teste::temVariavelDaSuite;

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

}  // namespace
}  // namespace zev
