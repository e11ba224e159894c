// The HTTP fetch and the TCP probe against servers of the test on 127.0.0.1.
#include "common/ServidorHttpTeste.h"
#include "update/rede/BuscaHttp.h"
#include "update/rede/SondaConexao.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace zev {
namespace {

using teste::ServidorHttpTeste;

TEST(BuscaHttp, ReturnsTheBodyAndStatusOfEveryAnswer)
{
    ServidorHttpTeste servidor;
    // The explicit length keeps the leading zero byte and everything after it, which a C-string
    // constructor would stop at, so this body checks that the fetch is byte-exact.
    const QByteArray binario("\x00\x01\xff\r\n\x1a fim", 10);
    servidor.responde("/dados/arquivo.md_", binario);
    servidor.responde("/erro", "falhou", 500);

    struct Caso {
        const char* path;
        int status;
        QByteArray corpo;
    };
    // A 404 and a 500 are expected with recebida true just like the 200, so only the transport
    // decides recebida; the HTTP status is reported separately.
    const Caso casos[] = {
        {"/dados/arquivo.md_", 200, binario},
        {"/nao/existe", 404, ServidorHttpTeste::kPaginaInexistente},
        {"/erro", 500, "falhou"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.path);
        const RespostaHttp resposta = buscaHttp(QUrl(servidor.endereco() + QLatin1String(caso.path)));
        // The reason in erro is streamed only to explain a failed expectation.
        EXPECT_TRUE(resposta.recebida) << resposta.erro.toStdString();
        EXPECT_EQ(resposta.status, caso.status);
        EXPECT_EQ(resposta.corpo, caso.corpo);
    }
}

TEST(BuscaHttp, NoAnswerIsAFailureWithAReason)
{
    ServidorHttpTeste servidor;
    servidor.silencia("/lento");
    // The rule {1, 300 ms} makes the silent path fail after about 300 ms of receiving nothing,
    // instead of waiting on the default rule.
    const RespostaHttp lento = buscaHttp(QUrl(servidor.endereco() + QStringLiteral("/lento")),
                                         kLimiteCorpoMemoria, {1, std::chrono::milliseconds(300)});
    EXPECT_FALSE(lento.recebida);
    EXPECT_FALSE(lento.erro.isEmpty());

    const RespostaHttp recusado =
        buscaHttp(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(teste::portaFechada())));
    EXPECT_FALSE(recusado.recebida);
    // No HTTP answer arrived at all, so the status stays 0 rather than taking any server code.
    EXPECT_EQ(recusado.status, 0);
    EXPECT_FALSE(recusado.erro.isEmpty());

    // A URL with no scheme cannot be fetched and must fail the same way, with recebida false.
    EXPECT_FALSE(buscaHttp(QUrl(QStringLiteral("sem-esquema"))).recebida);
}

// The peak resident memory of this process, in bytes.
qint64 picoMemoria()
{
    // Zero-initialised, so a failed getrusage yields a peak of 0 rather than garbage.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // On Linux ru_maxrss is in kilobytes, hence the factor 1024. It is the peak of the whole
    // process since it started, so each check covers every test that ran before it.
    return qint64(uso.ru_maxrss) * 1024;
}

// Each case is fetched twice with a limit of 16384: once into memory and once into a file. Both
// paths must agree on recebida and excedeuLimite.
TEST(BuscaHttp, OnlyAWholeBodyWithinTheLimitIsReceived)
{
    ServidorHttpTeste servidor;
    const QByteArray corpo(3000, 'm');
    servidor.respondeCortado("/cortado", 12288, corpo);
    servidor.respondeCortado("/sem-tamanho", -1, corpo);
    // 16384 equals the limit and must be received; 16385, one byte over, must be refused. So the
    // limit is inclusive.
    servidor.responde("/exato", QByteArray(16384, 'e'));
    servidor.responde("/longo", QByteArray(16385, 'l'));
    // 1 << 20 = 1 048 576 bytes are announced but only one byte is sent. The expected excedeu
    // shows that the announced length alone trips the limit.
    servidor.respondeCortado("/anuncia-muito", 1 << 20, "x");

    struct Caso {
        const char* path;
        bool recebida;
        bool excedeu;
    };
    const Caso casos[] = {
        {"/cortado", false, false},     // 3000 of the 12288 bytes announced, then the connection closed
        {"/sem-tamanho", true, false},  // no length announced: the body ends with the connection
        {"/exato", true, false},       {"/longo", false, true}, {"/anuncia-muito", false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.path);
        const QUrl endereco(servidor.endereco() + QLatin1String(caso.path));
        const RespostaHttp memoria = buscaHttp(endereco, 16384);
        EXPECT_EQ(memoria.recebida, caso.recebida) << memoria.erro.toStdString();
        EXPECT_EQ(memoria.excedeuLimite, caso.excedeu);
        // erro is empty exactly when the body was received, so every failure carries a reason.
        EXPECT_EQ(memoria.erro.isEmpty(), caso.recebida);
        if (!caso.recebida) {
            // A refused fetch must not hand back the part of the body that did arrive.
            EXPECT_TRUE(memoria.corpo.isEmpty());
        }

        QTemporaryFile arquivo;
        ASSERT_TRUE(arquivo.open());
        const RespostaHttp emArquivo = buscaHttpEmArquivo(endereco, arquivo, 16384);
        EXPECT_EQ(emArquivo.recebida, caso.recebida) << emArquivo.erro.toStdString();
        EXPECT_EQ(emArquivo.excedeuLimite, caso.excedeu);
        // Even a refused transfer never grows the file past the limit.
        EXPECT_LE(arquivo.size(), 16384);
        if (caso.recebida) {
            // tamanhoCorpo must match what was written, and the file must match the in-memory body
            // byte for byte.
            EXPECT_EQ(arquivo.size(), emArquivo.tamanhoCorpo);
            arquivo.seek(0);
            EXPECT_EQ(arquivo.readAll(), memoria.corpo);
        }
    }
}

// 10 GiB of zeros, made by the server only as they are taken: announced, the answer is refused at its
// headers; not announced, it is cut at the limit (a small one here, to keep the test short).
TEST(BuscaHttp, TenGibibytesAreAbandonedWithTheMemoryFarBelow)
{
    // 10 << 30 = 10 737 418 240 bytes.
    constexpr qint64 kDezGiB = qint64(10) << 30;
    struct Caso {
        const char* path;
        qint64 anunciado;
        qint64 limite;
    };
    // The announced case gets 256 MiB, still far below 10 GiB, so it must be refused from its
    // headers. The unannounced case is cut after reading up to its 16 MiB limit.
    const Caso casos[] = {
        {"/anunciado", kDezGiB, qint64(256) << 20},
        {"/sem-anuncio", -1, qint64(16) << 20},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.path);
        // A fresh server for each case, so zerosEnviados counts only this case's transfer.
        ServidorHttpTeste servidor;
        servidor.respondeZeros(caso.path, caso.anunciado, kDezGiB);
        QTemporaryFile arquivo;
        ASSERT_TRUE(arquivo.open());
        const RespostaHttp resposta =
            buscaHttpEmArquivo(QUrl(servidor.endereco() + QLatin1String(caso.path)), arquivo, caso.limite);
        EXPECT_FALSE(resposta.recebida);
        EXPECT_TRUE(resposta.excedeuLimite);
        EXPECT_FALSE(resposta.erro.isEmpty());
        EXPECT_LE(arquivo.size(), caso.limite);
        // The server may have sent at most the limit plus 16 MiB of slack, e.g. under 272 MiB for
        // the announced case. This shows the fetch stopped the transfer rather than draining it.
        EXPECT_LT(servidor.zerosEnviados(), caso.limite + (qint64(16) << 20));
    }
    EXPECT_LT(picoMemoria(), qint64(1) << 30);

    ServidorHttpTeste servidor;
    servidor.respondeZeros("/sem-anuncio", -1, kDezGiB);

    // The in-memory fetch uses the default kLimiteCorpoMemoria and must also exceed it without the
    // process peak reaching 1 GiB.
    const RespostaHttp memoria = buscaHttp(QUrl(servidor.endereco() + QStringLiteral("/sem-anuncio")));
    EXPECT_FALSE(memoria.recebida);
    EXPECT_TRUE(memoria.excedeuLimite);
    EXPECT_LT(picoMemoria(), qint64(1) << 30);
}

// A server that trickles (a byte every 200 ms of the 100 000 announced) is cut by the low-speed rule
// within about one window, whatever it announced; one that keeps up is cut at the ceiling. A transfer
// above the floor ends whole.
TEST(BuscaHttp, EveryTransferEndsWithinTheLowSpeedRuleOrTheCeiling)
{
    using std::chrono::milliseconds;
    ServidorHttpTeste servidor;
    // 100 000 bytes at one per 200 ms would take about 20 000 s. "/pouco" sends its 20 bytes at 20
    // ms each, in about 400 ms.
    servidor.respondeGotejando("/gotas", 100000, QByteArray(100000, 'g'), 200);
    servidor.respondeGotejando("/pouco", 20, QByteArray(20, 'p'), 20);
    servidor.silencia("/mudo");
    struct Caso {
        const char* path;
        RegraTransferencia regra;
        bool recebida;
        const char* erro;  // the beginning of the reason
        qint64 maximoMs;   // the bound the transfer ends within, with room for a loaded machine
    };
    // Case 1: a floor of 1024 bytes per 1.5 s window against about 7 bytes per window, so it is
    // slow. Case 2: nothing ever arrives within 800 ms. Case 3: the 1-byte floor over 60 s is met,
    // so only the 1.5 s ceiling can end it. Case 4: it meets its floor and is received whole.
    const Caso casos[] = {
        {"/gotas",
         {1024, milliseconds(1500), milliseconds(600000)},
         false,
         "a transferência ficou lenta",
         15000},
        {"/mudo", {1, milliseconds(800), milliseconds(600000)}, false, "a transferência ficou lenta", 15000},
        {"/gotas",
         {1, milliseconds(60000), milliseconds(1500)},
         false,
         "a transferência passou do tempo",
         15000},
        {"/pouco", {1, milliseconds(60000), milliseconds(600000)}, true, "", 30000},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.path);
        QElapsedTimer relogio;
        relogio.start();
        QTemporaryFile arquivo;
        ASSERT_TRUE(arquivo.open());
        const RespostaHttp resposta = buscaHttpEmArquivo(QUrl(servidor.endereco() + QLatin1String(caso.path)),
                                                         arquivo, 1 << 20, caso.regra);
        // The elapsed time includes creating the temporary file; the bounds leave wide room for
        // that.
        EXPECT_LT(relogio.elapsed(), caso.maximoMs);
        EXPECT_EQ(resposta.recebida, caso.recebida) << resposta.erro.toStdString();
        if (!caso.recebida) {
            // Only the beginning of the reason is fixed, so any detail after it is free.
            EXPECT_TRUE(resposta.erro.startsWith(QString::fromUtf8(caso.erro)))
                << resposta.erro.toStdString();
        }
    }
}

// A body of unannounced length (chunked) fails as soon as it passes the limit, though the server keeps
// the connection open after it; within the limit it is received whole.
TEST(BuscaHttp, AChunkedBodyJustOverTheLimitFailsAtOnce)
{
    ServidorHttpTeste servidor;
    constexpr qint64 kLimite = 64 * 1024;
    // 65 537 bytes is sixteen 4096-byte chunks plus one byte. With window and ceiling at 600 s,
    // only the limit can end this transfer in time, and the 30 s bound checks it does so at once.
    servidor.respondeEmPedacos("/acima", QByteArray(kLimite + 1, 'c'), 4096, false);
    servidor.respondeEmPedacos("/exato", QByteArray(kLimite, 'c'), 4096, true);
    // Both durations are 600 s, so neither the low-speed rule nor the ceiling can end a transfer
    // within these tests' bounds.
    const RegraTransferencia regra{1, std::chrono::milliseconds(600000), std::chrono::milliseconds(600000)};

    QElapsedTimer relogio;
    relogio.start();
    QTemporaryFile arquivo;
    ASSERT_TRUE(arquivo.open());
    const RespostaHttp acima =
        buscaHttpEmArquivo(QUrl(servidor.endereco() + QStringLiteral("/acima")), arquivo, kLimite, regra);
    EXPECT_FALSE(acima.recebida);
    EXPECT_TRUE(acima.excedeuLimite) << acima.erro.toStdString();
    EXPECT_LE(arquivo.size(), kLimite);
    EXPECT_LT(relogio.elapsed(), 30000);

    const RespostaHttp exato =
        buscaHttp(QUrl(servidor.endereco() + QStringLiteral("/exato")), kLimite, regra);
    EXPECT_TRUE(exato.recebida) << exato.erro.toStdString();
    EXPECT_EQ(exato.corpo, QByteArray(kLimite, 'c'));
}

TEST(SondaConexao, ConnectsThenReportsThePeersCloseAsAClose)
{
    QTcpServer portal;
    // Port 0 lets the system pick a free port, read back through serverPort.
    ASSERT_TRUE(portal.listen(QHostAddress::LocalHost, 0));
    SondaConexao sonda;
    QSignalSpy conectado(&sonda, &SondaConexao::conectado);
    QSignalSpy falhou(&sonda, &SondaConexao::falhou);
    QSignalSpy fechado(&sonda, &SondaConexao::fechado);
    sonda.conecta(QStringLiteral("127.0.0.1"), portal.serverPort());
    ASSERT_TRUE(conectado.wait(10000));
    // The connection may already be queued by the time conectado fires, so the queue is checked
    // before waiting.
    ASSERT_TRUE(portal.hasPendingConnections() || portal.waitForNewConnection(10000));
    // A close from the server side must arrive as fechado, never as falhou.
    portal.nextPendingConnection()->close();
    ASSERT_TRUE(fechado.wait(10000));
    EXPECT_EQ(falhou.count(), 0);
}

TEST(SondaConexao, ARefusedConnectionIsAFailure)
{
    SondaConexao sonda;
    QSignalSpy conectado(&sonda, &SondaConexao::conectado);
    QSignalSpy falhou(&sonda, &SondaConexao::falhou);
    // portaFechada gives a port with no listener, so the refusal must come back as falhou and
    // never as conectado.
    sonda.conecta(QStringLiteral("127.0.0.1"), teste::portaFechada());
    ASSERT_TRUE(falhou.wait(10000));
    EXPECT_EQ(conectado.count(), 0);
}

TEST(SondaConexao, ClosingSilencesTheProbe)
{
    SondaConexao sonda;
    QSignalSpy falhou(&sonda, &SondaConexao::falhou);
    sonda.conecta(QStringLiteral("127.0.0.1"), teste::portaFechada());
    // fecha is called right after conecta, before the refusal can be processed.
    sonda.fecha();
    QTest::qWait(200);  // a late failure, if one were left, would arrive meanwhile
    EXPECT_EQ(falhou.count(), 0);
}

}  // namespace
}  // namespace zev
