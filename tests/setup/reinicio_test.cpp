// The restart of the computer, asked of the session by the reboot prompter. Its program is a recorder.
#include "common/GravadorTeste.h"
#include "setup/reboot/Reinicio.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace zev {
namespace {

using ReinicioTest = teste::ProgramasGravados;
using teste::escreveGravador;
using teste::esperaRegistro;
using teste::temVariavelDaSuite;

// The restart request goes to systemctl, which finds its own libraries: a recorder stands in for it,
// the only systemctl on the search path.
TEST_F(ReinicioTest, TheRestartRequestStartsSystemctlWithoutTheVariables)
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
