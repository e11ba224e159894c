// The update window against a vendor site and a probe portal of the test, both on 127.0.0.1, in a
// program folder whose path holds blanks. Messages are answered by the test; the hand-off and the end
// of the program are recorded instead of done.
#include "common/AmbienteTeste.h"
#include "common/AssinanteTeste.h"
#include "common/PastaTeste.h"
#include "common/ServidorHttpTeste.h"
#include "indices/support/FixtureIndices.h"
#include "platform/forms/Mensagens.h"
#include "shell/core/Globais.h"
#include "update/ui/Form50.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace zev {
namespace {

using teste::escreveArquivo;
using teste::leArquivo;

// The path of the answer page on the site; downloads are served under the kDados prefix.
const QByteArray kPagina = "/AOL/ZEV7KQ/zev7kqupdate.asp";
const QByteArray kDados = "/AOL/ZEV7KQ/Dados/";
// The layout every test serves. SetUp writes "layout antigo" as the live one, so a test can tell
// whether it was replaced.
const QByteArray kLayout = "ZEVRPT 1\r\ncabecalho centro \"{@Titulo}\"\r\ncorpo \"{@Resultado}\"\r\n";

QByteArray pagina(const QByteArray& cabecalho, const QByteArray& dados)
{
    // The header goes in the element with id Cabecalho and the version list in Dados, the two
    // elements the window reads from the page.
    return "<html><head><title>ZEV</title></head><body><div id=\"Cabecalho\">" + cabecalho +
           "</div>\n<div id=\"Dados\">" + dados + "</div></body></html>";
}

// The version list: the program, the report layout, then the sixteen tables.
QByteArray lista(const char* programa, const char* relatorio, const QList<QByteArray>& tabelas = {})
{
    // Tables not given are padded with "00!0000", so the list always has 18 entries joined by '@'.
    // For example, lista("00!2014", "06!2014") starts "00!2014@06!2014@00!0000".
    QList<QByteArray> entradas{programa, relatorio};
    for (int i = 0; i < 16; ++i)
        entradas.append(tabelas.value(i, "00!0000"));
    return entradas.join('@');
}

// operator== and PrintTo let gtest compare whole lists of messages and print them readably on a
// mismatch.
struct MensagemVista {
    IconeMensagem icone;
    QString titulo;
    QString texto;
    bool operator==(const MensagemVista&) const = default;
};
// Found by gtest through argument-dependent lookup because it shares the namespace of
// MensagemVista.
void PrintTo(const MensagemVista& m, std::ostream* os)
{
    *os << int(m.icone) << " [" << m.titulo.toStdString() << "] " << m.texto.toStdString();
}

const MensagemVista kEmDia{IconeMensagem::Exclamacao, "Zev 7KQ",
                           "Atenção: Seu programa já está em dia com as atualizações !"};
const MensagemVista kSucesso{IconeMensagem::Informacao, "Zev 7KQ",
                             "Parabéns, seu programa foi atualizado com sucesso !"};
const MensagemVista kFalhaDownload{
    IconeMensagem::Erro, "Zev 7KQ",
    "Erro: Houve um problema durante o download, por favor, tente novamente mais tarde !"};
const MensagemVista kFalhaInstalacao{
    IconeMensagem::Erro, "Zev 7KQ",
    "Erro: Não foi possível substituir o arquivo. Algum usuário pode estar utilizando o programa !"};
const MensagemVista kReinicio{
    IconeMensagem::Informacao, "Zev 7KQ",
    "Para que as atualizações sejam concluídas, o programa será reiniciado automaticamente."};

// Each test gets a fresh site, probe portal, program folder and message log. The two signers live
// for the whole suite.
class Form50Teste : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // The keys' folder is created once per suite and deleted in TearDownTestSuite; both
        // signers keep their keys in it.
        s_chaves = new QTemporaryDir;
        s_vendedor = teste::criaAssinante(s_chaves->path(), QStringLiteral("vendedor"));
        s_intruso = teste::criaAssinante(s_chaves->path(), QStringLiteral("intruso"));
    }
    static void TearDownTestSuite() { delete s_chaves; }

    void SetUp() override
    {
        // The window's probe connects to this portal unless configuracao is given another port.
        ASSERT_TRUE(portal.listen(QHostAddress::LocalHost, 0));
        // The path holds blanks, so every file step and the hand-off are tried with spaces in
        // paths.
        pasta = base.filePath(QStringLiteral("Arquivos de Programas/ZEV 7KQ"));
        ASSERT_TRUE(QDir().mkpath(pasta));
        // The report lines travel with the query; these hold the characters that must be encoded.
        modelo.executa(QStringLiteral("DADOS32.MDB"),
                       QStringLiteral("UPDATE Sistema SET Cabecalho1 = 'Imóveis & Cia = ótimo', "
                                      "Cabecalho2 = 'Rua A, 10', Rodape1 = 'ç', Rodape2 = NULL;"));
        // Copied after the UPDATE, so the live DADOS32.MDB carries the report lines the query must
        // encode.
        ASSERT_TRUE(QFile::copy(modelo.file(QStringLiteral("DADOS32.MDB")), arquivo("DADOS32.MDB")));
        escreveArquivo(arquivo("ZEV7KQ.rpt"), "layout antigo");
        // The applier must exist in the folder for the recorded hand-off. The test where it cannot
        // start removes it.
        escreveArquivo(arquivo("Update"), "#!/bin/sh\n");
        // Both globals are saved here, pointed at the test folder, and restored in TearDown.
        m_pastaPrograma = PastaPrograma;
        m_caminhoDados = CaminhoDados;
        PastaPrograma = CaminhoDados = pasta;
        // Every message is recorded, and the handler returns true so no dialog waits for a person.
        installMessageHandler([this](const Mensagem& m) {
            mensagens.append({m.icone, m.titulo, m.texto});
            return true;
        });
    }
    void TearDown() override
    {
        // The handler is removed before the globals are restored, since it captures this fixture.
        installMessageHandler({});
        PastaPrograma = m_pastaPrograma;
        CaminhoDados = m_caminhoDados;
    }

    QString arquivo(const QString& nome) const { return QDir(pasta).filePath(nome); }

    ConfiguracaoAtualizacao configuracao(quint16 portaSonda = 0) const
    {
        ConfiguracaoAtualizacao resultado;
        resultado.enderecoSite = site.endereco();
        resultado.hostSonda = QStringLiteral("127.0.0.1");
        // A port of 0 means the portal's own port; a nonzero one, such as portaFechada(), points
        // the probe elsewhere.
        resultado.portaSonda = portaSonda ? portaSonda : portal.serverPort();
        resultado.assinanteSha256 = s_vendedor.impressaoSha256;
        // The running program's version. A served program of 2013.0.0.0 is refused as older than
        // this.
        resultado.versaoPrograma = {2014, 0, 0, 0};
        // Copied from the fixture member, so a test can tighten the rule before calling executa.
        resultado.regra = regra;
        return resultado;
    }

    // Shows the window, waits until it closes, offers "Fechar" or ends the program. The hand-off is
    // recorded, unless realHandOff: then the applier of the folder is really started.
    void executa(Form50& janela, bool realHandOff = false)
    {
        // Without realHandOff the starter records the program, its start folder and then its
        // arguments, and reports success.
        if (!realHandOff)
            janela.setInicio(
                [this](const QString& programa, const QStringList& argumentos, const QString& pastaInicio) {
                    entregas.append(QStringList{programa, pastaInicio} + argumentos);
                    return true;
                });
        // Ending the program is only counted, so the test process goes on.
        janela.setEncerramento([this] { ++encerramentos; });
        janela.show();
        // Waits up to 60 s for one of three ends: the window hid itself, it shows Fechar, or it
        // asked to end the program.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !janela.isVisible() || janela.Fechar->isVisible() || encerramentos > 0; }, 60000));
    }

    // Builds a fresh window for each call and clears fechar and status, so a loop of cases never
    // reads an earlier run.
    void executa(quint16 portaSonda = 0)
    {
        fechar = false;
        status.clear();
        Form50 janela(nullptr, configuracao(portaSonda), ConfiguracaoRegional::brasil());
        executa(janela);
        // Still visible means the window waited on Fechar. Its status tooltip is read before the
        // click closes it.
        if (janela.isVisible()) {
            status = janela.lblMensagem->toolTip();
            QTest::mouseClick(janela.Fechar, Qt::LeftButton);
            EXPECT_FALSE(janela.isVisible());
            fechar = true;
        }
    }

    static QByteArray assinado(const QByteArray& conteudo,
                               const teste::AssinanteTeste& assinante = s_vendedor)
    {
        const QByteArray result = teste::assinado(conteudo, assinante);
        // An empty result would be served as if signed, so a signing failure is made to show as a
        // failed expectation.
        EXPECT_FALSE(result.isEmpty());
        return result;
    }
    // An index table of the series named whose newest row is the month given, as bytes.
    static QByteArray tabela(int ano, int mes, const QString& serie = QStringLiteral("TJSP"))
    {
        // The folder only holds the table while its bytes are read back, and it is removed when
        // this returns.
        QTemporaryDir dir;
        fixtures::TabelaIndiceFixture fixture = fixtures::tabelaPercentualMensal({{ano, mes, 0, 0.5}});
        fixture.descricao = serie;
        return leArquivo(fixtures::escreveTabelaIndice(dir.path(), QStringLiteral("IND.MDB"), fixture));
    }

    // The site serves the program given (a later ZEV7KQ unless told), signed.
    void assina(const teste::AssinanteTeste& assinante,
                const QString& programa = QStringLiteral(ZEV_PROGRAMA_NOVO))
    {
        // The signed program is kept in base as novo.assinado, so tests can compare the installed
        // ZEV7KQ.EX_ with it byte for byte.
        ASSERT_TRUE(
            teste::assinaArquivo(programa, assinante, base.filePath(QStringLiteral("novo.assinado"))));
        site.responde(kDados + "ZEV7KQ.EX_", leArquivo(base.filePath(QStringLiteral("novo.assinado"))));
    }

    // The live files, byte for byte, and what else the folder holds.
    QHash<QString, QByteArray> vivos() const
    {
        QHash<QString, QByteArray> resultado;
        // Hidden files are included, so the .zev temporaries count as part of the folder.
        for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
            resultado.insert(nome, leArquivo(arquivo(nome)));
        return resultado;
    }

    static inline QTemporaryDir* s_chaves = nullptr;
    static inline teste::AssinanteTeste s_vendedor, s_intruso;

    teste::ServidorHttpTeste site;
    QTcpServer portal;
    QTemporaryDir base;
    teste::PastaTeste modelo;
    QString pasta;
    QList<MensagemVista> mensagens;
    QList<QStringList> entregas;
    int encerramentos = 0;
    RegraTransferencia regra;
    bool fechar = false;  // the window waited for "Fechar"
    QString status;       // its status line then

  private:
    QString m_pastaPrograma, m_caminhoDados;
};

TEST_F(Form50Teste, NothingNewerClosesAfterTheExclamationAndSendsTheExactQuery)
{
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "00!2014")));
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kEmDia}));
    EXPECT_FALSE(fechar);
    // Even with nothing newer the stamp holds 201400 with CRLF.
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
    ASSERT_EQ(site.pedidos().size(), 1);
    // Report lines are sent percent-encoded as UTF-8: space as %20, comma as %2C, & as %26, = as
    // %3D, and ç as %C3%A7. The NULL Rodape2 goes as an empty Rod2=.
    EXPECT_EQ(site.pedidos().front(),
              QByteArray("/AOL/ZEV7KQ/zev7kqupdate.asp?Rod2=&Rod1=%C3%A7&Cab2=Rua%20A%2C%2010"
                         "&Cab1=Im%C3%B3veis%20%26%20Cia%20%3D%20%C3%B3timo&ORIGEM=ZEV&E="
                         "&SQL=Select%20MES%2C%20ANO%20from%20TABELA_COR%20order%20by%20ID%3B"));
}

TEST_F(Form50Teste, EachOpeningRunsTheWholeSequenceAnew)
{
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "00!2014")));
    Form50 janela(nullptr, configuracao(), ConfiguracaoRegional::brasil());
    executa(janela);
    // The stamp is removed between the runs, so its return shows the second opening redid the file
    // work.
    QFile::remove(arquivo("ATUALIZACAO.TXT"));
    executa(janela);
    EXPECT_EQ(mensagens, QList<MensagemVista>({kEmDia, kEmDia}));
    EXPECT_EQ(site.pedidos().size(), 2);
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
    // Label1 shows "Destino: " followed by the folder; the hand-off passes the same text as its
    // argument.
    EXPECT_EQ(janela.Label1->text(), "Destino: " + pasta);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Atualização do Sistema"));
    EXPECT_EQ(janela.lblMensagem->text(), QStringLiteral("O programa já está atualizado."));
}

TEST_F(Form50Teste, NadaInEitherElementMeansThePageIsNotAvailable)
{
    const MensagemVista indisponivel{IconeMensagem::Informacao, "Atenção",
                                     "Página não disponível no momento, tente novamente mais tarde !!"};
    struct Caso {
        const char* nome;
        QByteArray pagina;
        QList<MensagemVista> mensagens;
    };
    const Caso casos[] = {
        {"header NADA with a valid list", pagina("NADA", lista("01!2014", "01!2014")), {indisponivel}},
        {"list NADA", pagina("ZEV", "NADA"), {indisponivel}},
        {"lower case is no marker", pagina("nada", lista("00!2014", "00!2014")), {kEmDia}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        site.responde(kPagina, caso.pagina);
        executa();
        EXPECT_EQ(mensagens, caso.mensagens);
        EXPECT_FALSE(fechar);
    }
}

TEST_F(Form50Teste, ARefusedProbeSendsNoQuery)
{
    site.responde(kPagina, pagina("ZEV", lista("01!2014", "01!2014")));
    executa(teste::portaFechada());
    EXPECT_EQ(mensagens,
              QList<MensagemVista>({{IconeMensagem::Erro, "Atenção",
                                     "Seu computador não está conectado a internet ou o servidor da "
                                     "ZEV não está disponível no momento.\r\nTente novamente mais "
                                     "tarde !!"}}));
    EXPECT_FALSE(fechar);
    // The refused probe ends the run before any request reaches the site.
    EXPECT_TRUE(site.pedidos().isEmpty());
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");  // the load's file work stays done
}

TEST_F(Form50Teste, OnlyTheReportLayoutNewerIsInstalled)
{
    // 10 000 bytes, far longer than kLayout. A download written into this file without truncating
    // would keep its tail, which the exact comparison below would catch.
    escreveArquivo(arquivo("Zev7kq.rp_"), QByteArray(10000, 'x'));  // a longer leftover
    // A table download with no newer entry in the list; it must be swept all the same.
    escreveArquivo(arquivo("Ind0002.md_"), "sobra");
    // Only the layout's 06!2014 is newer than the stamp 201400, so the program and tables are left
    // alone.
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "06!2014")));
    site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kSucesso}));
    EXPECT_FALSE(fechar);
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), kLayout);
    // The stamp advances to the layout's version: "06!2014" is recorded as 201406.
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201406\r\n");
    EXPECT_FALSE(QFile::exists(arquivo("Zev7kq.rp_")));
    EXPECT_FALSE(QFile::exists(arquivo("Ind0002.md_")));
    EXPECT_TRUE(entregas.isEmpty());
}

TEST_F(Form50Teste, ATableMissingOnTheServerInstallsNothing)
{
    fixtures::escreveTabelaIndice(pasta, QStringLiteral("IND0001.MDB"),
                                  fixtures::tabelaPercentualMensal({{2013, 12, 0, 1.0}}));
    const QByteArray tabelaAntiga = leArquivo(arquivo("IND0001.MDB"));
    // Table 1 is listed as newer, but the site has no Ind0001.md_, so that download fails.
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "06!2014", {"01!2014"})));
    site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kFalhaDownload}));
    EXPECT_TRUE(fechar);
    EXPECT_TRUE(status.contains(QStringLiteral("Ind0001.md_"))) << status.toStdString();
    // The layout downloaded fine, yet it is not installed: one failed download stops every
    // installation.
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), "layout antigo");
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), tabelaAntiga);
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
    EXPECT_EQ(leArquivo(arquivo("Zev7kq.rp_")), kLayout);  // kept as a download
    EXPECT_FALSE(QFile::exists(arquivo("Ind0001.md_")));
}

TEST_F(Form50Teste, AnExecutableWithoutTheVendorsSignatureIsRefused)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"unsigned", [this] { site.responde(kDados + "ZEV7KQ.EX_", "#!/bin/sh\necho intruso\n"); }},
        {"signed by another", [this] { assina(s_intruso); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        caso.prepara();
        site.responde(kPagina, pagina("ZEV", lista("01!2014", "06!2014")));
        site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
        executa();
        EXPECT_EQ(mensagens, QList<MensagemVista>({kFalhaDownload}));
        EXPECT_TRUE(fechar);
        // A refused executable never remains in the folder under its download name.
        EXPECT_FALSE(QFile::exists(arquivo("ZEV7KQ.EX_")));
        EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), "layout antigo");
        EXPECT_TRUE(entregas.isEmpty());
        EXPECT_EQ(encerramentos, 0);
    }
}

TEST_F(Form50Teste, ASignedExecutableIsHandedToTheApplier)
{
    assina(s_vendedor);
    site.responde(kPagina, pagina("ZEV", lista("01!2014", "03!2014")));
    site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
    Form50 janela(nullptr, configuracao(), ConfiguracaoRegional::brasil());
    executa(janela);
    EXPECT_EQ(mensagens, QList<MensagemVista>({kReinicio}));
    ASSERT_EQ(entregas.size(), 1);
    // The applier Update is started in the folder with one argument, "Destino: " plus the folder,
    // the same text as Label1.
    EXPECT_EQ(entregas.front(), QStringList({arquivo("Update"), pasta, "Destino: " + pasta}));
    EXPECT_EQ(encerramentos, 1);
    // The executable is kept byte for byte as it was served.
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.EX_")), leArquivo(base.filePath(QStringLiteral("novo.assinado"))));
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), kLayout);
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201403\r\n");
    // Fechar stays hidden because the program is ending.
    EXPECT_FALSE(janela.Fechar->isVisible());
}

TEST_F(Form50Teste, TheHandOffStartsTheApplierWithoutAShell)
{
    // A stand-in applier that records its arguments one a line, and the folder it runs in.
    escreveArquivo(
        arquivo("Update"),
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" \"$(pwd)\" > \"$(dirname \"$0\")/argumentos.tmp\"\n"
        "mv \"$(dirname \"$0\")/argumentos.tmp\" \"$(dirname \"$0\")/argumentos\"\n");
    // Owner execute permission lets it be started directly.
    ASSERT_TRUE(QFile::setPermissions(arquivo("Update"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner));
    assina(s_vendedor);
    // The layout is at 00!2014, so the program is the only newer entry.
    site.responde(kPagina, pagina("ZEV", lista("01!2014", "00!2014")));
    Form50 janela(nullptr, configuracao(), ConfiguracaoRegional::brasil());
    executa(janela, true);
    EXPECT_EQ(encerramentos, 1);
    // The applier runs on its own, so its output is polled for up to 30 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(arquivo("argumentos")); }, 30000));
    // Exactly one argument must arrive, "Destino: " plus the folder with its blanks whole; a shell
    // would split it at the blanks and raise the count.
    EXPECT_EQ(QString::fromUtf8(leArquivo(arquivo("argumentos"))),
              "1\nDestino: " + pasta + "\n" + pasta + "\n");
}

TEST_F(Form50Teste, AnApplierThatCannotStartIsAnInstallationFailure)
{
    assina(s_vendedor);
    // With the applier gone the start fails.
    QFile::remove(arquivo("Update"));
    site.responde(kPagina, pagina("ZEV", lista("01!2014", "00!2014")));
    executa();
    // The restart notice is shown before the start is tried, and the installation failure follows
    // it.
    EXPECT_EQ(mensagens, QList<MensagemVista>({kReinicio, kFalhaInstalacao}));
    EXPECT_TRUE(fechar);
    EXPECT_EQ(encerramentos, 0);
    // The downloaded executable remains in the folder after the failed start.
    EXPECT_TRUE(QFile::exists(arquivo("ZEV7KQ.EX_")));
}

TEST_F(Form50Teste, AFailingInstallStepKeepsEarlierFilesAndTheRestAsDownloads)
{
    // A directory of this name cannot be replaced by a file, so installing table 3 fails.
    ASSERT_TRUE(QDir(pasta).mkdir(QStringLiteral("IND0003.MDB")));  // cannot be replaced
    // Tables 1 and 3 are newer; table 2's "00!0000" asks for nothing.
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "06!2014", {"01!2014", "00!0000", "01!2014"})));
    site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
    site.responde(kDados + "Ind0001.md_", assinado(tabela(2014, 1)));
    site.responde(kDados + "Ind0003.md_", assinado(tabela(2014, 3, QStringLiteral("INPC-IBGE"))));
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kFalhaInstalacao}));
    EXPECT_TRUE(fechar);
    // The layout and table 1 were installed before table 3 failed and stay installed. Table 3 is
    // kept as its download, and the stamp does not advance.
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), kLayout);
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), tabela(2014, 1));
    EXPECT_EQ(leArquivo(arquivo("Ind0003.md_")), tabela(2014, 3, QStringLiteral("INPC-IBGE")));
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
}

// A bad network or a tampered answer: each download refused, the live files byte for byte as they were,
// no success, the stamp not advanced. Then the same files, signed by the vendor, are installed.
TEST_F(Form50Teste, ADownloadCountsOnlyWhenItArrivedWholeAndSigned)
{
    fixtures::escreveTabelaIndice(pasta, QStringLiteral("IND0001.MDB"),
                                  fixtures::tabelaPercentualMensal({{2013, 12, 0, 1.0}}));
    const QByteArray tabelaAntiga = leArquivo(arquivo("IND0001.MDB"));
    const QByteArray layoutAntigo = leArquivo(arquivo("ZEV7KQ.rpt"));
    const QByteArray nova = tabela(2014, 6);
    const QByteArray tabelaAssinada = assinado(nova);
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "06!2014", {"06!2014"})));

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"truncated table",
         [&] { site.respondeCortado(kDados + "Ind0001.md_", 12288, tabelaAssinada.left(3000)); }},
        {"unsigned table", [&] { site.responde(kDados + "Ind0001.md_", nova); }},
        {"table signed by another",
         [&] { site.responde(kDados + "Ind0001.md_", assinado(nova, s_intruso)); }},
        {"signed file that is not a database",
         [&] { site.responde(kDados + "Ind0001.md_", assinado("isto não é um banco de dados")); }},
        {"unsigned layout", [&] { site.responde(kDados + "Zev7kq.rp_", kLayout); }},
        {"table announced at 10 GiB",
         [&] { site.respondeZeros(kDados + "Ind0001.md_", qint64(10) << 30, qint64(10) << 30); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        // The good downloads are served again on each pass, since the previous case's prepara
        // replaced one of them.
        site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
        site.responde(kDados + "Ind0001.md_", tabelaAssinada);
        caso.prepara();
        executa();
        EXPECT_EQ(mensagens, QList<MensagemVista>({kFalhaDownload}));
        EXPECT_TRUE(fechar);
        EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), tabelaAntiga);
        EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), layoutAntigo);
        EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
        // No .zev temporary may be left behind by any refused download.
        EXPECT_EQ(QDir(pasta).entryList({".zev*"}, QDir::Files | QDir::Hidden), QStringList());
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // The peak memory of the whole process, 10 GiB case included, must stay under 1 GiB; ru_maxrss
    // is in kilobytes on Linux.
    EXPECT_LT(qint64(uso.ru_maxrss) * 1024, qint64(1) << 30);

    mensagens.clear();
    site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
    site.responde(kDados + "Ind0001.md_", tabelaAssinada);
    // The same folder then installs the signed files, so the failures above left nothing in the
    // way.
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kSucesso}));
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), nova);
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), kLayout);
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201406\r\n");
}

// A table that trickles (a byte every 200 ms of the 1 000 000 announced) fails within the low-speed
// rule's window, names itself in the status line, and changes nothing live.
TEST_F(Form50Teste, ATricklingTableEndsInAFailureWithinTheRule)
{
    fixtures::escreveTabelaIndice(pasta, QStringLiteral("IND0001.MDB"),
                                  fixtures::tabelaPercentualMensal({{2013, 12, 0, 1.0}}));
    // Only table 1 is newer, so the trickling download is the only transfer.
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "00!2014", {"06!2014"})));
    site.respondeGotejando(kDados + "Ind0001.md_", 1000000, QByteArray(1000000, 't'), 200);
    // A floor of 1024 bytes per 2 s window against about 10 bytes per window; the 10-minute
    // ceiling never comes into play.
    regra = {1024, std::chrono::milliseconds(2000), std::chrono::minutes(10)};
    // The stamp is written before the snapshot, so the snapshot covers it.
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201400\r\n");
    const auto antes = vivos();
    QElapsedTimer relogio;
    relogio.start();
    executa();
    EXPECT_LT(relogio.elapsed(), 60000);  // the window of 2 s, with room for a loaded machine
    EXPECT_EQ(mensagens, QList<MensagemVista>({kFalhaDownload}));
    EXPECT_TRUE(fechar);
    EXPECT_TRUE(status.contains(QStringLiteral("Ind0001.md_: a transferência ficou lenta")))
        << status.toStdString();
    // Every file in the folder must be byte for byte as it was, with no temporary added.
    EXPECT_EQ(vivos(), antes);
}

// The signature covers the content alone: a signed file served under another's name, an older program
// or table and a layout stamp far in the future are each refused, naming the file and the reason, with
// every live file and the stamp byte for byte as they were. Then the current files are installed.
TEST_F(Form50Teste, ASignedFileIsInstalledOnlyAsWhatItIs)
{
    // The live table is TJSP, ending 03/2014, with the stamp at 201405; served tables are checked
    // against these.
    fixtures::TabelaIndiceFixture instalada = fixtures::tabelaPercentualMensal({{2014, 3, 0, 1.0}});
    instalada.descricao = QStringLiteral("TJSP");
    fixtures::escreveTabelaIndice(pasta, QStringLiteral("IND0001.MDB"), instalada);
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201405\r\n");
    const QByteArray tabelaNova = tabela(2014, 6);
    // Program 01!2014, layout 06!2014 and table 1 06!2014: all three are downloaded in every case.
    const QByteArray lista3 = lista("01!2014", "06!2014", {"06!2014"});

    struct Caso {
        const char* nome;
        QByteArray lista;
        std::function<void()> prepara;
        QString motivo;  // in the status line
    };
    const Caso casos[] = {
        {"a table served as the program", lista3,
         [&] { site.responde(kDados + "ZEV7KQ.EX_", assinado(tabelaNova)); }, "ZEV7KQ.EX_: não é o programa"},
        {"the uninstaller served as the program", lista3,
         [&] { assina(s_vendedor, QStringLiteral(ZEV_PROGRAMA_DESINSTALADOR)); },
         "ZEV7KQ.EX_: é o programa Desinstalador"},
        {"an older program", lista3, [&] { assina(s_vendedor, QStringLiteral(ZEV_PROGRAMA_ANTIGO)); },
         "ZEV7KQ.EX_: a versão 2013.0.0.0 é anterior"},
        {"IGPM-FGV under TJSP's number", lista3,
         [&] {
             site.responde(kDados + "Ind0001.md_", assinado(tabela(2014, 6, QStringLiteral("IGPM-FGV"))));
         },
         "Ind0001.md_: traz a série \"IGPM-FGV\""},
        {"an older table", lista3, [&] { site.responde(kDados + "Ind0001.md_", assinado(tabela(2014, 2))); },
         "Ind0001.md_: termina em 02/2014"},
        {"a layout stamp far in the future", lista("01!2014", "12!2099", {"06!2014"}), [] {},
         "Zev7kq.rp_: a versão 12/2099"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        site.responde(kPagina, pagina("ZEV", caso.lista));
        site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
        site.responde(kDados + "Ind0001.md_", assinado(tabelaNova));
        // The vendor's program is served before prepara, so the cases that sign another program
        // override it.
        assina(s_vendedor);
        caso.prepara();
        // The downloads that passed stay as downloads (the next run sweeps them); nothing live changes.
        const auto semDownloads = [](QHash<QString, QByteArray> arquivos) {
            for (const char* download : {"Zev7kq.rp_", "Ind0001.md_", "ZEV7KQ.EX_"})
                arquivos.remove(QString::fromLatin1(download));
            return arquivos;
        };
        const auto antes = semDownloads(vivos());
        executa();
        EXPECT_EQ(mensagens, QList<MensagemVista>({kFalhaDownload}));
        EXPECT_TRUE(fechar);
        EXPECT_TRUE(status.contains(caso.motivo)) << status.toStdString();
        EXPECT_TRUE(entregas.isEmpty());
        EXPECT_EQ(semDownloads(vivos()), antes);
    }

    mensagens.clear();
    site.responde(kPagina, pagina("ZEV", lista3));
    site.responde(kDados + "Zev7kq.rp_", assinado(kLayout));
    site.responde(kDados + "Ind0001.md_", assinado(tabelaNova));
    // With the current program the version check passes and the run reaches the hand-off.
    assina(s_vendedor, QStringLiteral(ZEV_PROGRAMA_ATUAL));
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kReinicio}));
    EXPECT_EQ(entregas.size(), 1);
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), tabelaNova);
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), kLayout);
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201406\r\n");
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.EX_")), leArquivo(base.filePath(QStringLiteral("novo.assinado"))));
}

// What a killed run left (a download's or a replacement's temporary in either folder, a table's or the
// layout's download) is gone after the next run, even one that finds nothing newer.
TEST_F(Form50Teste, TheNextRunLeavesNoLeftoverEvenWithNothingToDo)
{
    // A separate data folder, so leftovers are checked in both folders the run writes to.
    const QString dados = base.filePath(QStringLiteral("Dados"));
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QFile::copy(arquivo("DADOS32.MDB"), dados + QStringLiteral("/DADOS32.MDB")));
    // TearDown restores CaminhoDados from the value saved in SetUp.
    CaminhoDados = dados;
    for (const QString& sobra :
         {pasta + "/.zev7kq-tmp-a8Xq2Z", pasta + "/Zev7kq.rp_", dados + "/.zev7kq-tmp-Kb0001",
          dados + "/Ind0001.md_", dados + "/IND0030.MD_"})
        escreveArquivo(sobra, "sobra");
    site.responde(kPagina, pagina("ZEV", lista("00!2014", "00!2014")));
    executa();
    EXPECT_EQ(mensagens, QList<MensagemVista>({kEmDia}));
    // QDir name filters ignore case by default, so "*.md_" also catches IND0030.MD_.
    for (const QString& pastaEscrita : {pasta, dados})
        EXPECT_EQ(QDir(pastaEscrita).entryList({".zev*", "*.md_", "*.rp_"}, QDir::Files | QDir::Hidden),
                  QStringList())
            << pastaEscrita.toStdString();
}

TEST_F(Form50Teste, AnAnswerPageThatCannotBeReadSaysSo)
{
    // Padding with 64 KiB of blanks pushes the page past 64 KiB, so it must be refused as
    // unreadable.
    const QByteArray grande = pagina("ZEV", lista("01!2014", "01!2014")) + QByteArray(64 * 1024, ' ');
    QByteArray atributos = "<div id=\"Dados\"";
    // Attributes are added until the element reaches 60 KiB, keeping the page under 64 KiB but
    // with a single very large element.
    for (int i = 0; atributos.size() < 60 * 1024; ++i)
        atributos += " a" + QByteArray::number(i) + "=1";
    atributos += ">01!2014</div>";
    const QString ilegivel = QStringLiteral("A resposta do site não pôde ser lida");
    struct Caso {
        const char* nome;
        QByteArray pagina;
        QString status;  // its beginning
    };
    const Caso casos[] = {
        {"past 64 KiB", grande, ilegivel},
        {"no list of versions", "<html><body>Servidor em manutenção</body></html>", ilegivel},
        {"not a page", QByteArray("\x00\x01\x02", 3), ilegivel},
        {"one element of many attributes, read in one pass", atributos,
         QStringLiteral("A resposta do site tem 1 versões")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        site.responde(kPagina, caso.pagina);
        executa();
        // An unreadable page raises no message. The run only stops at Fechar, with the reason in
        // the status line.
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_TRUE(fechar);
        EXPECT_TRUE(status.startsWith(caso.status)) << status.toStdString();
        EXPECT_TRUE(entregas.isEmpty());
    }
}

TEST_F(Form50Teste, AnAnswerThatCannotBeComparedWaitsForFechar)
{
    // Two entries instead of eighteen cannot be compared, so the run stops at Fechar with a status
    // and no message.
    site.responde(kPagina, pagina("ZEV", "01!2014@01!2014"));
    executa();
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(fechar);
    EXPECT_FALSE(status.isEmpty());
    EXPECT_TRUE(entregas.isEmpty());
}

}  // namespace
}  // namespace zev
