// The HTTP fetch and the TCP probe against servers of the test on 127.0.0.1.
#include "common/ServidorHttpTeste.h"
#include "platform/core/BuscaHttp.h"
#include "platform/core/SondaConexao.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::ServidorHttpTeste;

// Received is expected true even for 404 and 500: an HTTP error status still counts as an answer,
// with its status and body.
TEST(BuscaHttp, ReturnsTheBodyAndStatusOfEveryAnswer)
{
    ServidorHttpTeste servidor;
    // The explicit length 10 keeps the NUL, 0xff and CR LF bytes, which must arrive byte for byte.
    const QByteArray binario("\x00\x01\xff\r\n\x1a fim", 10);
    servidor.responde("/dados/arquivo.md_", binario);
    servidor.responde("/erro", "falhou", 500);

    struct Caso {
        const char* path;
        int status;
        QByteArray corpo;
    };
    const Caso casos[] = {
        {"/dados/arquivo.md_", 200, binario},
        {"/nao/existe", 404, ServidorHttpTeste::kPaginaInexistente},
        {"/erro", 500, "falhou"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.path);
        const RespostaHttp resposta = buscaHttp(QUrl(servidor.endereco() + QLatin1String(caso.path)));
        EXPECT_TRUE(resposta.recebida) << resposta.erro.toStdString();
        EXPECT_EQ(resposta.status, caso.status);
        EXPECT_EQ(resposta.corpo, caso.corpo);
    }
}

TEST(BuscaHttp, NoAnswerIsAFailureWithAReason)
{
    ServidorHttpTeste servidor;
    servidor.silencia("/lento");
    // The 300 ms limit is what ends the wait for this path; the result must be not received and
    // carry a reason.
    const RespostaHttp lento =
        buscaHttp(QUrl(servidor.endereco() + QStringLiteral("/lento")), std::chrono::milliseconds(300));
    EXPECT_FALSE(lento.recebida);
    EXPECT_FALSE(lento.erro.isEmpty());

    // A refused connection leaves the status at 0.
    const RespostaHttp recusado =
        buscaHttp(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(teste::portaFechada())));
    EXPECT_FALSE(recusado.recebida);
    EXPECT_EQ(recusado.status, 0);
    EXPECT_FALSE(recusado.erro.isEmpty());

    EXPECT_FALSE(buscaHttp(QUrl(QStringLiteral("sem-esquema"))).recebida);
}

// Listening on port 0 lets the system pick a free port, read back with serverPort. The spies are
// made before conecta so that no signal is missed.
TEST(SondaConexao, ConnectsThenReportsThePeersCloseAsAClose)
{
    QTcpServer portal;
    ASSERT_TRUE(portal.listen(QHostAddress::LocalHost, 0));
    SondaConexao sonda;
    QSignalSpy conectado(&sonda, &SondaConexao::conectado);
    QSignalSpy falhou(&sonda, &SondaConexao::falhou);
    QSignalSpy fechado(&sonda, &SondaConexao::fechado);
    sonda.conecta(QStringLiteral("127.0.0.1"), portal.serverPort());
    ASSERT_TRUE(conectado.wait(10000));
    // The connection may already be queued when conectado fires, so waiting only happens if none
    // is pending. The server-side close must give fechado and never falhou.
    ASSERT_TRUE(portal.hasPendingConnections() || portal.waitForNewConnection(10000));
    portal.nextPendingConnection()->close();
    ASSERT_TRUE(fechado.wait(10000));
    EXPECT_EQ(falhou.count(), 0);
}

TEST(SondaConexao, ARefusedConnectionIsAFailure)
{
    SondaConexao sonda;
    QSignalSpy conectado(&sonda, &SondaConexao::conectado);
    QSignalSpy falhou(&sonda, &SondaConexao::falhou);
    sonda.conecta(QStringLiteral("127.0.0.1"), teste::portaFechada());
    ASSERT_TRUE(falhou.wait(10000));
    EXPECT_EQ(conectado.count(), 0);
}

TEST(SondaConexao, ClosingSilencesTheProbe)
{
    SondaConexao sonda;
    QSignalSpy falhou(&sonda, &SondaConexao::falhou);
    sonda.conecta(QStringLiteral("127.0.0.1"), teste::portaFechada());
    // fecha comes right after conecta, before the event loop can process the refusal.
    sonda.fecha();
    QTest::qWait(200);  // a late failure, if one were left, would arrive meanwhile
    EXPECT_EQ(falhou.count(), 0);
}

}  // namespace
}  // namespace zev
