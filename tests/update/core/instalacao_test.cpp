// Downloads and installation against a fake site (a table of addresses), and the hand-off's command.
#include "common/AmbienteTeste.h"
#include "common/AssinanteTeste.h"
#include "common/ProcessosFilhos.h"
#include "indices/support/FixtureIndices.h"
#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "update/core/InstalacaoAtualizacao.h"
#include "update/core/VersoesLocais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace zev {
namespace {

using teste::escreveArquivo;
using teste::leArquivo;

// The fake site's keys are addresses with this prefix cut off, so a fetched address only finds its
// entry when it starts with this exact text.
const QString kBase = QStringLiteral("http://site/AOL/ZEV7KQ/");
// Served with status 404 for any name missing from the site table; one case also serves it with
// status 200 to show that this body alone marks a file as missing.
const QByteArray kInexistente = "<html>404</html>";
// A minimal layout: the ZEVRPT 1 line, then a header line and a body line, all ending in CRLF. A
// signed copy must be accepted and saved as exactly these bytes, while a ZEVRPT 2 file is refused.
const QByteArray kLayout = "ZEVRPT 1\r\ncabecalho centro \"{@Titulo}\"\r\ncorpo \"{@Resultado}\"\r\n";

// Sets tamanhoCorpo to the body's size and marks the response as received, so it looks like a
// complete answer from the server.
RespostaHttp recebida(int status, const QByteArray& corpo)
{
    RespostaHttp resposta;
    resposta.recebida = true;
    resposta.status = status;
    resposta.corpo = corpo;
    resposta.tamanhoCorpo = corpo.size();
    return resposta;
}

// Only hidden files with the .zev7kq-tmp- prefix match, which are the temporaries that the kill
// tests count.
QStringList sobras(const QString& pasta)
{
    return QDir(pasta).entryList({QStringLiteral(".zev7kq-tmp-*")}, QDir::Files | QDir::Hidden);
}

// The vendor and another signer, made once for the suite.
class Instalacao : public testing::Test {
  protected:
    // The key folder is kept on the heap so it outlives every test until TearDownTestSuite. Both
    // signers are created inside it, once for the whole suite.
    static void SetUpTestSuite()
    {
        s_chaves = new QTemporaryDir;
        s_vendedor = teste::criaAssinante(s_chaves->path(), QStringLiteral("vendedor"));
        s_intruso = teste::criaAssinante(s_chaves->path(), QStringLiteral("intruso"));
    }
    static void TearDownTestSuite() { delete s_chaves; }

    // Each test starts with the program and data folders both set to this test's temporary folder
    // and the vendor's fingerprint as the expected signer. It also sets program version
    // 2014.0.0.0, layout stamp 201406 and today as 15/06/2014, the date the layout stamp cases are
    // measured against.
    void SetUp() override
    {
        contexto.urlAtualizacao = kBase;
        contexto.pastaPrograma = pasta.path();
        contexto.pastaDados = pasta.path();
        contexto.assinanteSha256 = s_vendedor.impressaoSha256;
        contexto.versaoPrograma = {2014, 0, 0, 0};
        contexto.versaoRelatorio = QStringLiteral("201406");
        contexto.hoje = QDate(2014, 6, 15);
        // Logs every full address in pedidos, strips kBase, and answers from site. Any other name
        // gets 404 with kInexistente.
        contexto.busca = [this](const QUrl& endereco) {
            pedidos.append(endereco.toString());
            const QString nome = endereco.toString().mid(kBase.size());
            if (site.contains(nome))
                return recebida(site[nome].first, site[nome].second);
            return recebida(404, kInexistente);
        };
        // The same site, the body written to the file.
        contexto.baixa = [this](const QUrl& endereco, QIODevice& destino, qint64) {
            // Going through busca means downloads share the request log and the site table. The
            // body is cleared after it is written, so callers can read the content only from
            // destino.
            RespostaHttp resposta = contexto.busca(endereco);
            destino.write(resposta.corpo);
            resposta.corpo.clear();
            return resposta;
        };
    }
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }

    // Signs with the vendor unless told otherwise. It fails the current test if signing gives
    // nothing, so a later refusal is not mistaken for a content problem.
    static QByteArray assinado(const QByteArray& conteudo,
                               const teste::AssinanteTeste& assinante = s_vendedor)
    {
        const QByteArray result = teste::assinado(conteudo, assinante);
        EXPECT_FALSE(result.isEmpty());
        return result;
    }
    // An index table file of the series named, with one row, as bytes.
    static QByteArray tabela(const QString& descricao = QStringLiteral("TJSP"), int ano = 2014, int mes = 5)
    {
        // The fixture is written in a throwaway folder and read back as bytes that can be served.
        // By default its one row is 05/2014, later than the 03/2014 table that the name-check test
        // installs.
        QTemporaryDir dir;
        fixtures::TabelaIndiceFixture fixture = fixtures::tabelaPercentualMensal({{ano, mes, 0, 0.5}});
        fixture.descricao = descricao;
        return leArquivo(fixtures::escreveTabelaIndice(dir.path(), QStringLiteral("IND0001.MDB"), fixture));
    }
    // A database holding an Indexador table of the series, and no Indices.
    static QByteArray soIndexador()
    {
        QTemporaryDir dir;
        const QString caminho = fixtures::escreveTabelaIndice(
            dir.path(), QStringLiteral("IND0001.MDB"), fixtures::tabelaPercentualMensal({{2014, 5, 0, 0.5}}));
        // Dropping Indices after writing leaves a database that still holds Indexador, a case that
        // must be refused as a table.
        Database::open(caminho).execute(QStringLiteral("DROP TABLE Indices;"));
        return leArquivo(caminho);
    }

    // These are static so every test shares the keys made in SetUpTestSuite. s_intruso signs the
    // files that must be refused.
    static inline QTemporaryDir* s_chaves = nullptr;
    static inline teste::AssinanteTeste s_vendedor, s_intruso;

    // A new folder per test. It serves as both the program folder and the data folder unless a
    // test points pastaDados elsewhere.
    QTemporaryDir pasta;
    ContextoAtualizacao contexto;
    // Maps a name relative to kBase to the HTTP status and body served for it.
    QHash<QString, std::pair<int, QByteArray>> site;
    // Every address asked of busca, in request order, whether through busca itself or through
    // baixa.
    QStringList pedidos;
};

// A result's reason; empty on a success.
QString motivoDe(const Resultado<void>& resultado)
{
    return resultado.ok() ? QString() : resultado.falha().mensagem;
}

// A result's kind of failure; nothing on a success.
std::optional<TipoFalha> tipoDe(const Resultado<void>& resultado)
{
    return resultado.ok() ? std::nullopt : std::optional(resultado.falha().tipo);
}

// The only entry arquivosNovos gives when just relatorio is set: Zev7kq.rp_, installed as
// ZEV7KQ.rpt.
ArquivoAtualizacao relatorio()
{
    Novidades novidades;
    novidades.relatorio = true;
    return arquivosNovos(novidades).front();
}

// Table position 0: Ind0001.md_, installed as IND0001.MDB, series TJSP.
ArquivoAtualizacao tabela1()
{
    Novidades novidades;
    novidades.tabelas[0] = true;
    return arquivosNovos(novidades).front();
}

TEST(ArquivosNovos, DownloadOrderNamesAndStatusTexts)
{
    // The expected list shows the order: layout first, then tables in position order, then the
    // program last with an empty installed name. Positions 7 and 14 map to Ind0016 and Ind0029, so
    // a file's number is not simply its position plus one.
    Novidades novidades;
    novidades.programa = novidades.relatorio = true;
    novidades.tabelas[0] = novidades.tabelas[7] = novidades.tabelas[14] = true;
    QStringList vistos;
    for (const ArquivoAtualizacao& arquivo : arquivosNovos(novidades))
        vistos << arquivo.status + " | " + arquivo.nomeDownload + " | " + arquivo.nomeInstalado;
    EXPECT_EQ(vistos, QStringList({"Baixando: Relatório Geral de Cálculos | Zev7kq.rp_ | ZEV7KQ.rpt",
                                   "Baixando: Indices TJSP | Ind0001.md_ | IND0001.MDB",
                                   "Baixando: Indices POUPANÇA | Ind0016.md_ | IND0016.MDB",
                                   "Baixando: Indices TJLP-BACEN | Ind0029.md_ | IND0029.MDB",
                                   "Baixando: Nova Versão do Programa. | ZEV7KQ.EX_ | "}));
    EXPECT_TRUE(arquivosNovos(Novidades()).empty());
}

TEST_F(Instalacao, DownloadReplacesALongerLeftoverWhole)
{
    // A 5000-byte leftover is longer than the new content. The saved file must equal kLayout
    // exactly, with no trailing 'v' bytes, so the download replaces the file rather than writing
    // over its start.
    escreveArquivo(arquivo("Zev7kq.rp_"), QByteArray(5000, 'v'));
    site["Dados/Zev7kq.rp_"] = {200, assinado(kLayout)};
    const Resultado<void> baixado = baixaArquivo(contexto, relatorio());
    ASSERT_TRUE(baixado.ok()) << motivoDe(baixado).toStdString();
    EXPECT_EQ(leArquivo(arquivo("Zev7kq.rp_")), kLayout);  // the content, without its signature
    // The log shows that baixaArquivo makes one more request after the file itself, to the address
    // in the expected list.
    EXPECT_EQ(pedidos, QStringList({kBase + "Dados/Zev7kq.rp_", kBase + "cocofididinho.buc"}));
}

TEST_F(Instalacao, ANotFoundOrFailedAnswerSavesNothing)
{
    struct Caso {
        const char* nome;
        std::optional<std::pair<int, QByteArray>> resposta;
        TipoFalha tipo;
    };
    // A missing name and a 200 whose body is the not-found page both count as Ausente, while a 500
    // counts as Rede. In every case nothing is saved under the download name.
    const Caso casos[] = {
        {"missing on the server", std::nullopt, TipoFalha::Ausente},
        {"a success whose body is the not-found page", std::pair<int, QByteArray>{200, kInexistente},
         TipoFalha::Ausente},
        {"a server error page", std::pair<int, QByteArray>{500, "erro interno"}, TipoFalha::Rede},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The site is emptied so that each case starts from a server holding at most its own
        // answer.
        site.clear();
        if (caso.resposta)
            site["Dados/Zev7kq.rp_"] = *caso.resposta;
        const Resultado<void> baixado = baixaArquivo(contexto, relatorio());
        EXPECT_EQ(tipoDe(baixado), caso.tipo);
        EXPECT_FALSE(motivoDe(baixado).isEmpty());
        EXPECT_FALSE(QFile::exists(arquivo("Zev7kq.rp_")));
    }
    // The response has an error text and was never received. The failure is Rede, and its message
    // is the download name, a colon and that error text.
    RespostaHttp semRede;
    semRede.erro = QStringLiteral("sem rede");
    contexto.baixa = [&](const QUrl&, QIODevice&, qint64) { return semRede; };
    const Resultado<void> semResposta = baixaArquivo(contexto, relatorio());
    EXPECT_EQ(tipoDe(semResposta), TipoFalha::Rede);
    EXPECT_EQ(motivoDe(semResposta), QStringLiteral("Zev7kq.rp_: sem rede"));
}

TEST_F(Instalacao, ATableOrLayoutIsKeptOnlySignedWholeAndSound)
{
    QByteArray alterada = assinado(tabela());
    // Flips bit 0x20 of byte 100 in the signed bytes, so the content no longer matches its
    // signature.
    alterada[100] = char(alterada[100] ^ 0x20);
    struct Caso {
        const char* nome;
        ArquivoAtualizacao arquivo;
        RespostaHttp resposta;
        std::optional<QByteArray> salvo;  // the download's content when accepted
    };
    // A transfer cut short: not received, with an error text and an empty body.
    RespostaHttp cortada = recebida(200, QByteArray());
    cortada.recebida = false;
    cortada.erro = QStringLiteral("a resposta chegou incompleta (3000 de 12288 bytes)");
    // A transfer stopped at the size limit: not received, with excedeuLimite set.
    RespostaHttp longa = recebida(200, QByteArray());
    longa.recebida = false;
    longa.excedeuLimite = true;
    longa.erro = QStringLiteral("a resposta do servidor passa de 268435456 bytes");
    // A signed table is accepted only if it is a database holding the index tables for the named
    // series. The series name is compared ignoring case and surrounding blanks, so " tjsp " passes
    // as TJSP, while a signed empty file is refused.
    const Caso casos[] = {
        {"signed table", tabela1(), recebida(200, assinado(tabela())), tabela()},
        {"signed layout", relatorio(), recebida(200, assinado(kLayout)), kLayout},
        {"incomplete table", tabela1(), cortada, std::nullopt},
        {"table past the limit", tabela1(), longa, std::nullopt},
        {"unsigned table", tabela1(), recebida(200, tabela()), std::nullopt},
        {"table signed by another", tabela1(), recebida(200, assinado(tabela(), s_intruso)), std::nullopt},
        {"signed table changed after signing", tabela1(), recebida(200, alterada), std::nullopt},
        {"signed file that is not a database", tabela1(), recebida(200, assinado("não sou um banco")),
         std::nullopt},
        {"signed database without the index tables", tabela1(), recebida(200, assinado(QByteArray())),
         std::nullopt},
        {"signed database with Indexador but no Indices", tabela1(), recebida(200, assinado(soIndexador())),
         std::nullopt},
        {"signed table of another series (IGPM-FGV as TJSP)", tabela1(),
         recebida(200, assinado(tabela(QStringLiteral("IGPM-FGV")))), std::nullopt},
        {"signed table of the series, its name in another case and blanks", tabela1(),
         recebida(200, assinado(tabela(QStringLiteral(" tjsp ")))), tabela(QStringLiteral(" tjsp "))},
        {"unsigned layout", relatorio(), recebida(200, kLayout), std::nullopt},
        {"signed file that is not a layout", relatorio(), recebida(200, assinado("ZEVRPT 2\r\n")),
         std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString download = arquivo(caso.arquivo.nomeDownload);
        // A stale file under the download name precedes each case. A refused file removes it,
        // while a failed transfer leaves it in place.
        escreveArquivo(download, "sobra de um download anterior");
        // Captures the case by reference and checks that every download is asked for with
        // kTamanhoMaximoDownload as its limit.
        contexto.baixa = [&](const QUrl&, QIODevice& destino, qint64 limite) {
            EXPECT_EQ(limite, kTamanhoMaximoDownload);
            destino.write(caso.resposta.corpo);
            return caso.resposta;
        };
        const Resultado<void> baixado = baixaArquivo(contexto, caso.arquivo);
        const QString motivo = motivoDe(baixado);
        EXPECT_EQ(baixado.ok(), caso.salvo.has_value()) << motivo.toStdString();
        if (caso.salvo) {
            EXPECT_EQ(leArquivo(download), *caso.salvo);
        } else {
            EXPECT_TRUE(motivo.startsWith(caso.arquivo.nomeDownload)) << motivo.toStdString();
            // Whether the response was received decides the kind of failure: a received but
            // refused content is Recusa, and a failed transfer is Rede.
            EXPECT_EQ(tipoDe(baixado), caso.resposta.recebida ? TipoFalha::Recusa : TipoFalha::Rede);
        }
        // Only a failed transfer leaves the earlier download; a refused file leaves nothing.
        if (!caso.salvo && caso.resposta.recebida) {
            EXPECT_FALSE(QFile::exists(download));
        }
        // The download is removed first, so the listing then shows whether the case left any
        // hidden .zev temporary.
        QFile::remove(download);
        EXPECT_EQ(QDir(pasta.path()).entryList({".zev*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// A download that passed every check but cannot take its name keeps the rename's cause, and leaves
// neither its temporary file nor anything in place of what stands there.
TEST_F(Instalacao, ADownloadThatCannotTakeItsNameKeepsTheRenamesCause)
{
    // Every check passes, so only the final rename fails, with EISDIR because a folder holds the
    // name.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Zev7kq.rp_")));
    site["Dados/Zev7kq.rp_"] = {200, assinado(kLayout)};
    const Resultado<void> baixado = baixaArquivo(contexto, relatorio());
    ASSERT_FALSE(baixado.ok());
    EXPECT_EQ(baixado.falha().tipo, TipoFalha::Substituicao);
    EXPECT_EQ(baixado.falha().erro, EISDIR);
    EXPECT_TRUE(baixado.falha().mensagem.startsWith(QStringLiteral("Zev7kq.rp_: ")))
        << baixado.falha().mensagem.toStdString();
    EXPECT_TRUE(QFileInfo(arquivo("Zev7kq.rp_")).isDir());
    EXPECT_EQ(QDir(pasta.path()).entryList({".zev*"}, QDir::Files | QDir::Hidden), QStringList());
}

// The signature covers the content, not its name: a signed file is kept only as what its name says.
// Each refusal names the file and its reason and leaves nothing of the download's name.
TEST_F(Instalacao, ASignedFileIsKeptOnlyAsWhatItsNameSays)
{
    Novidades soPrograma;
    soPrograma.programa = true;
    const ArquivoAtualizacao executavel = arquivosNovos(soPrograma).front();
    // The installed TJSP table ends in 03/2014. A new table ending in 02/2014 is refused, while
    // one ending in 03/2014 is accepted.
    fixtures::TabelaIndiceFixture instalada = fixtures::tabelaPercentualMensal({{2014, 3, 0, 0.5}});
    instalada.descricao = QStringLiteral("TJSP");
    struct Caso {
        const char* nome;
        ArquivoAtualizacao arquivo;
        QByteArray conteudo;
        QString motivo;  // part of the reason; empty when accepted
    };
    // Each motivo is a substring the refusal message must contain. An empty motivo means the file
    // must be accepted.
    const Caso casos[] = {
        {"a table served as the program", executavel, tabela(), "não é o programa ZEV7KQ"},
        {"the uninstaller served as the program", executavel, leArquivo(ZEV_PROGRAMA_DESINSTALADOR),
         "é o programa Desinstalador"},
        {"an older program", executavel, leArquivo(ZEV_PROGRAMA_ANTIGO), "anterior à versão 2014.0.0.0"},
        {"a script served as the program", executavel, "#!/bin/sh\necho intruso\n", "não é o programa"},
        {"this release's program", executavel, leArquivo(ZEV_PROGRAMA_ATUAL), ""},
        {"a later program", executavel, leArquivo(ZEV_PROGRAMA_NOVO), ""},
        {"the program served as a table", tabela1(), leArquivo(ZEV_PROGRAMA_NOVO), "não é uma tabela"},
        {"a layout served as a table", tabela1(), kLayout, "não é uma tabela"},
        {"IGPM-FGV served as TJSP", tabela1(), tabela(QStringLiteral("IGPM-FGV")), "IGPM-FGV"},
        {"a table ending before the installed one", tabela1(), tabela(QStringLiteral("TJSP"), 2014, 2),
         "termina em 02/2014"},
        {"a table ending with the installed one", tabela1(), tabela(QStringLiteral("TJSP"), 2014, 3), ""},
        {"a table without months", tabela1(),
         leArquivo(fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("vazia.mdb"),
                                                 [] {
                                                     // A TJSP table with no rows, which must be refused
                                                     // with "nenhum mês".
                                                     fixtures::TabelaIndiceFixture vazia;
                                                     vazia.descricao = QStringLiteral("TJSP");
                                                     return vazia;
                                                 }())),
         "nenhum mês"},
        {"a table served as the layout", relatorio(), tabela(), "não é um relatório"},
    };
    // vazia.mdb was written into the test folder only to read its bytes, so it is removed before
    // the cases run.
    QFile::remove(arquivo("vazia.mdb"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The installed table is rewritten and its bytes saved each round. This lets the check
        // after the download show that baixaArquivo never touches IND0001.MDB, whether it accepts
        // or refuses.
        fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), instalada);
        const QByteArray tabelaInstalada = leArquivo(arquivo("IND0001.MDB"));
        // Every content here carries the vendor's signature, so any refusal comes from the content
        // check alone.
        site["Dados/" + caso.arquivo.nomeDownload] = {200, assinado(caso.conteudo)};
        const Resultado<void> baixado = baixaArquivo(contexto, caso.arquivo);
        const QString motivo = motivoDe(baixado);
        const bool aceito = baixado.ok();
        EXPECT_EQ(aceito, caso.motivo.isEmpty()) << motivo.toStdString();
        if (!aceito) {
            EXPECT_EQ(tipoDe(baixado), TipoFalha::Recusa);
            EXPECT_TRUE(motivo.startsWith(caso.arquivo.nomeDownload + ": ")) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(caso.motivo)) << motivo.toStdString();
            EXPECT_FALSE(QFile::exists(arquivo(caso.arquivo.nomeDownload)));
        }
        EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), tabelaInstalada);
        QFile::remove(arquivo(caso.arquivo.nomeDownload));
        EXPECT_EQ(QDir(pasta.path()).entryList({".zev*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

// The layout's stamp is checked before anything is fetched: a month of a year, at most one month after
// today's.
TEST_F(Instalacao, ALayoutStampFarAheadOfTodayIsRefused)
{
    struct Caso {
        const char* versao;
        bool aceita;
    };
    // Today is 06/2014. 201406 and 201407 (one month ahead) are accepted, and the earlier 201312
    // is too. 201408 and 999912 are too far ahead, and months 13 and 00 and the empty stamp are
    // malformed.
    const Caso casos[] = {
        {"201406", true},  {"201407", true},  {"201408", false}, {"999912", false},
        {"201413", false}, {"201400", false}, {"", false},       {"201312", true},
    };
    site["Dados/Zev7kq.rp_"] = {200, assinado(kLayout)};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.versao);
        pedidos.clear();
        contexto.versaoRelatorio = QString::fromLatin1(caso.versao);
        const Resultado<void> baixado = baixaArquivo(contexto, relatorio());
        const QString motivo = motivoDe(baixado);
        EXPECT_EQ(baixado.ok(), caso.aceita) << motivo.toStdString();
        if (!caso.aceita) {
            EXPECT_EQ(tipoDe(baixado), TipoFalha::Recusa);
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("Zev7kq.rp_: "))) << motivo.toStdString();
            // A refused stamp stops the download before any address is requested.
            EXPECT_TRUE(pedidos.isEmpty());
        }
        QFile::remove(arquivo("Zev7kq.rp_"));
    }
    // Across the end of a year.
    contexto.hoje = QDate(2014, 12, 31);
    contexto.versaoRelatorio = QStringLiteral("201501");
    // From 12/2014, 201501 is one month ahead and accepted, while 201502 is two ahead and refused,
    // so the month count carries across the year.
    EXPECT_TRUE(confereVersaoRelatorio(QStringLiteral("201501"), QDate(2014, 12, 31)).ok());
    const Resultado<void> adiante = confereVersaoRelatorio(QStringLiteral("201502"), QDate(2014, 12, 31));
    ASSERT_FALSE(adiante.ok());
    EXPECT_EQ(adiante.falha().tipo, TipoFalha::Recusa);
}

TEST_F(Instalacao, TheExecutableIsKeptOnlyWithTheVendorsSignature)
{
    const QByteArray novo = leArquivo(ZEV_PROGRAMA_NOVO);
    Novidades novidades;
    novidades.programa = true;
    const ArquivoAtualizacao executavel = arquivosNovos(novidades).front();

    struct Caso {
        const char* nome;
        QByteArray corpo;
        bool aceito;
    };
    // Only the vendor's signature is accepted. An unsigned file and a file signed by s_intruso
    // leave nothing under ZEV7KQ.EX_.
    const Caso casos[] = {
        {"unsigned", novo, false},
        {"signed by another", assinado(novo, s_intruso), false},
        {"signed by the vendor", assinado(novo), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        site["Dados/ZEV7KQ.EX_"] = {200, caso.corpo};
        const Resultado<void> baixado = baixaArquivo(contexto, executavel);
        EXPECT_EQ(baixado.ok(), caso.aceito) << motivoDe(baixado).toStdString();
        EXPECT_EQ(QFile::exists(arquivo("ZEV7KQ.EX_")), caso.aceito);
        if (caso.aceito) {  // kept whole: the applier checks it again
            // Unlike a table or layout, the executable is saved with its signature, equal to the
            // served body.
            EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.EX_")), caso.corpo);
        }
    }
}

TEST_F(Instalacao, EachFileReplacedInOrderAndTheStampWrittenLast)
{
    // The live table's name is lower case while its download's is mixed case, and an older stamp
    // 201400 is in place.
    escreveArquivo(arquivo("ZEV7KQ.rpt"), "layout antigo");
    escreveArquivo(arquivo("ind0001.mdb"), "tabela antiga");
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201400\r\n");
    escreveArquivo(arquivo("Zev7kq.rp_"), "layout novo");
    escreveArquivo(arquivo("Ind0001.md_"), "tabela nova");
    escreveArquivo(arquivo("Ind0002.md_"), "tabela 2");
    Novidades novidades;
    novidades.relatorio = novidades.tabelas[0] = novidades.tabelas[1] = true;
    novidades.novaVersaoRelatorio = QStringLiteral("201406");

    // The downloads are moved onto the installed names, and ATUALIZACAO.TXT is then written with
    // novaVersaoRelatorio and CRLF.
    const Resultado<void> resultado = instalaArquivos(contexto, novidades);
    ASSERT_TRUE(resultado.ok()) << motivoDe(resultado).toStdString();
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), "layout novo");
    EXPECT_EQ(leArquivo(arquivo("ind0001.mdb")), "tabela nova");  // the existing name, whatever its case
    EXPECT_EQ(leArquivo(arquivo("IND0002.MDB")), "tabela 2");
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201406\r\n");
    // The sorted listing shows every download used up, and no second copy of table 1 beside
    // ind0001.mdb.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"ATUALIZACAO.TXT", "IND0002.MDB", "ZEV7KQ.rpt", "ind0001.mdb"}));
}

TEST_F(Instalacao, WithoutANewLayoutTheStampStaysAsItIs)
{
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201405\r\n");
    escreveArquivo(arquivo("Ind0001.md_"), "tabela nova");
    Novidades novidades;
    // programa is set with no ZEV7KQ.EX_ present, and the install still succeeds. Because
    // relatorio is unset, 999912 is never written.
    novidades.tabelas[0] = novidades.programa = true;
    novidades.novaVersaoRelatorio = QStringLiteral("999912");
    const Resultado<void> resultado = instalaArquivos(contexto, novidades);
    ASSERT_TRUE(resultado.ok()) << motivoDe(resultado).toStdString();
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), "tabela nova");
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201405\r\n");
}

TEST_F(Instalacao, AFailingStepKeepsWhatCameBeforeAndTheRestAsDownloads)
{
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201400\r\n");
    escreveArquivo(arquivo("Zev7kq.rp_"), "layout novo");
    escreveArquivo(arquivo("Ind0001.md_"), "tabela 1");
    escreveArquivo(arquivo("Ind0003.md_"), "tabela 3");
    escreveArquivo(arquivo("Ind0004.md_"), "tabela 4");
    // The install order is layout, table 1, table 3, table 4. The folder makes the step for table
    // 3 fail.
    ASSERT_TRUE(
        QDir(pasta.path()).mkdir(QStringLiteral("IND0003.MDB")));  // a live file that cannot be replaced
    Novidades novidades;
    novidades.relatorio = novidades.tabelas[0] = novidades.tabelas[2] = novidades.tabelas[3] = true;
    novidades.novaVersaoRelatorio = QStringLiteral("201406");

    const Resultado<void> resultado = instalaArquivos(contexto, novidades);
    ASSERT_FALSE(resultado.ok());
    EXPECT_FALSE(resultado.falha().mensagem.isEmpty());
    // The copy's own cause, kept: a folder stands at the live file's name.
    EXPECT_EQ(resultado.falha().tipo, TipoFalha::Substituicao);
    EXPECT_EQ(resultado.falha().erro, EISDIR);
    // The layout and table 1, which come before the failing step, are installed.
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), "layout novo");
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), "tabela 1");
    EXPECT_TRUE(QFileInfo(arquivo("IND0003.MDB")).isDir());
    // The downloads for table 3 and table 4 stay for a later run, and IND0004.MDB is never
    // created.
    EXPECT_EQ(leArquivo(arquivo("Ind0003.md_")), "tabela 3");
    EXPECT_EQ(leArquivo(arquivo("Ind0004.md_")), "tabela 4");
    EXPECT_FALSE(QFile::exists(arquivo("IND0004.MDB")));
    // The stamp is written last, so the failure leaves the old 201400 in place.
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
    EXPECT_EQ(QDir(pasta.path()).entryList({".zev-*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Killed right before a rename, in the program folder (the layout, the version) or in the data folder
// (a table), an installation leaves the live files as they were and one leftover beside them, which
// the next run removes at its start.
TEST_F(Instalacao, KilledBeforeARenameLeavesOnlyALeftoverTheNextRunRemoves)
{
    // A separate data folder puts table temporaries and program-folder temporaries in different
    // places, so each case checks its own folder.
    const QString dados = arquivo(QStringLiteral("Dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    contexto.pastaDados = dados;
    struct Caso {
        bool tabela;
        int renomeacoes;  // the renames let through before the one the kill comes at
        QString pasta;
    };
    const Caso casos[] = {
        {false, 0, pasta.path()},  // the layout
        {false, 1, pasta.path()},  // the version, once the layout is in place
        {true, 0, dados},          // a table
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pasta.toStdString() + " after " + std::to_string(caso.renomeacoes));
        escreveArquivo(arquivo("ZEV7KQ.rpt"), "layout antigo");
        escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201400\r\n");
        escreveArquivo(dados + "/IND0001.MDB", "tabela antiga");
        escreveArquivo(caso.tabela ? dados + "/Ind0001.md_" : arquivo("Zev7kq.rp_"), "novo");
        Novidades novidades;
        novidades.relatorio = !caso.tabela;
        novidades.tabelas[0] = caso.tabela;
        novidades.novaVersaoRelatorio = QStringLiteral("201406");

        // The hook lambda captures nothing, so the countdown lives in a static it can reach.
        static int s_deixadas;
        s_deixadas = caso.renomeacoes;
        // The install runs inside filho. The test requires the child to report being stopped
        // before it kills it.
        teste::FilhoParadoAntesDeRenomear filho([&] {
            teste::defineGanchoAntesDeRenomear([](const QString&) {
                // Post-decrement: a count of 0 stops at the first rename, and a count of 1 lets
                // one rename through and stops at the second.
                if (s_deixadas-- == 0)
                    ::raise(SIGSTOP);
            });
            (void)instalaArquivos(contexto, novidades);
        });
        ASSERT_TRUE(filho.parado());
        ASSERT_TRUE(filho.mata());
        // Exactly one temporary is left in the folder where the rename was due, and neither the
        // stamp nor the live table has changed.
        EXPECT_EQ(sobras(caso.pasta).size(), 1);
        EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
        EXPECT_EQ(leArquivo(dados + "/IND0001.MDB"), "tabela antiga");

        // The next update sweeps at its start, then downloads again what it did not install.
        apagaSobrasDownload(contexto.pastaPrograma, contexto.pastaDados);
        EXPECT_EQ(sobras(pasta.path()), QStringList());
        EXPECT_EQ(sobras(dados), QStringList());
        // The sweep also removes .rp_ and .md_ downloads, so the download is written again before
        // the second install.
        escreveArquivo(caso.tabela ? dados + "/Ind0001.md_" : arquivo("Zev7kq.rp_"), "novo");
        const Resultado<void> resultado = instalaArquivos(contexto, novidades);
        ASSERT_TRUE(resultado.ok()) << motivoDe(resultado).toStdString();
        EXPECT_EQ(sobras(pasta.path()), QStringList());
        EXPECT_EQ(sobras(dados), QStringList());
        EXPECT_EQ(leArquivo(caso.tabela ? dados + "/IND0001.MDB" : arquivo("ZEV7KQ.rpt")), "novo");
        // The stamp changes only when a layout was installed, so the table case keeps 201400.
        EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), caso.tabela ? "201400\r\n" : "201406\r\n");
    }
}

// Killed midway through a download, the update leaves the live file as it was and one temporary; the
// next run's start removes it, together with the downloads an earlier run left, before it fetches
// anything (here it finds nothing to do).
TEST_F(Instalacao, AKilledDownloadLeavesATemporaryTheNextRunsStartRemoves)
{
    const QString dados = arquivo(QStringLiteral("Dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    contexto.pastaDados = dados;
    escreveArquivo(dados + "/IND0001.MDB", "tabela antiga");
    escreveArquivo(arquivo("Zev7kq.rp_"), "download de um relatório");
    // The partial bytes are flushed through QFileDevice so they are on disk in the temporary
    // before the child stops.
    contexto.baixa = [](const QUrl&, QIODevice& destino, qint64) {
        destino.write("metade de uma tabela");
        static_cast<QFileDevice&>(destino).flush();
        ::raise(SIGSTOP);
        return RespostaHttp();
    };
    teste::FilhoParadoAntesDeRenomear filho([&] { (void)baixaArquivo(contexto, tabela1()); });
    ASSERT_TRUE(filho.parado());
    ASSERT_TRUE(filho.mata());
    // The only trace of the killed download is one temporary in the data folder. Nothing appears
    // under Ind0001.md_, and the live table keeps its content.
    EXPECT_EQ(sobras(dados).size(), 1);
    EXPECT_EQ(leArquivo(dados + "/IND0001.MDB"), "tabela antiga");
    EXPECT_FALSE(QFile::exists(dados + "/Ind0001.md_"));

    // Besides the temporary, the sweep removes the Zev7kq.rp_ download written earlier in the
    // program folder.
    apagaSobrasDownload(contexto.pastaPrograma, contexto.pastaDados);
    for (const QString& pastaEscrita : {pasta.path(), dados})
        EXPECT_EQ(QDir(pastaEscrita).entryList({".zev*", "*.md_", "*.rp_"}, QDir::Files | QDir::Hidden),
                  QStringList())
            << pastaEscrita.toStdString();
    EXPECT_EQ(leArquivo(dados + "/IND0001.MDB"), "tabela antiga");
}

TEST_F(Instalacao, TheApplierGetsTheWholeFolderAsOneArgument)
{
    QTemporaryDir base;
    // A folder name with a single and a double space, so the folder only arrives intact if it is
    // passed as one argument.
    const QString programa = base.filePath(QStringLiteral("Meus Programas/ZEV  7KQ"));
    ASSERT_TRUE(QDir().mkpath(programa));
    QStringList chamada;
    // Records the program, the start folder and then the arguments, and reports a successful start
    // without launching anything.
    const FuncaoInicio inicio = [&](const QString& p, const QStringList& argumentos,
                                    const QString& pastaInicio) {
        chamada = QStringList{p, pastaInicio} + argumentos;
        return true;
    };
    EXPECT_FALSE(iniciaAplicador(programa, inicio));  // no Update in the folder
    EXPECT_TRUE(chamada.isEmpty());
    escreveArquivo(programa + QStringLiteral("/Update"), "#!/bin/sh\n");
    EXPECT_TRUE(iniciaAplicador(programa, inicio));
    // Update is run from the program folder, with the start folder set to it and the single
    // argument "Destino: " followed by the whole path.
    EXPECT_EQ(chamada, QStringList({programa + "/Update", programa, "Destino: " + programa}));
}

}  // namespace
}  // namespace zev
