// The reboot prompter: the restart is asked for only on yes, through the replaceable function.
#include "platform/forms/Mensagens.h"
#include "setup/reboot/PedeReinicio.h"
#include "setup/reboot/Reinicio.h"

#include <QList>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Runs once answering yes and once no: the installed handler records every box and returns the
// answer, and the replaced restart only counts its calls, so no real restart is ever requested.
TEST(Pede, RestartsOnlyWhenTheUserSaysYes)
{
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim);
        int reinicios = 0;
        QList<Mensagem> perguntas;
        substituiReinicioSistema([&] { ++reinicios; });
        installMessageHandler([&](const Mensagem& m) {
            perguntas.append(m);
            return sim;
        });
        EXPECT_EQ(pedeReinicio(), sim);
        // Both replacements are cleared before the checks below, so a failing ASSERT_EQ, which
        // returns at once, cannot leave them installed for later tests.
        installMessageHandler({});
        substituiReinicioSistema({});
        EXPECT_EQ(reinicios, sim ? 1 : 0);
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_TRUE(perguntas[0].simNao);
        EXPECT_EQ(perguntas[0].icone, IconeMensagem::Pergunta);
        EXPECT_EQ(perguntas[0].texto, kPerguntaReinicio);
    }
}

}  // namespace
}  // namespace zev
