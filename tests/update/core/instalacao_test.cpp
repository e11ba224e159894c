// Downloads and installation against a fake site (a table of addresses), and the hand-off's command.
#include "common/AmbienteTeste.h"
#include "common/AssinanteTeste.h"
#include "update/core/InstalacaoAtualizacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::escreveArquivo;
using teste::leArquivo;

const QString kBase = QStringLiteral("http://site/AOL/ZEV7KQ/");
const QByteArray kInexistente = "<html>404</html>";

class Instalacao : public testing::Test {
  protected:
    void SetUp() override
    {
        contexto.urlAtualizacao = kBase;
        contexto.pastaPrograma = pasta.path();
        contexto.pastaDados = pasta.path();
        contexto.busca = [this](const QUrl& endereco) {
            pedidos.append(endereco.toString());
            const QString nome = endereco.toString().mid(kBase.size());
            if (site.contains(nome))
                return RespostaHttp{true, site[nome].first, site[nome].second, {}};
            return RespostaHttp{true, 404, kInexistente, {}};
        };
    }
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
    ContextoAtualizacao contexto;
    QHash<QString, std::pair<int, QByteArray>> site;
    QStringList pedidos;
};

ArquivoAtualizacao relatorio()
{
    Novidades novidades;
    novidades.relatorio = true;
    return arquivosNovos(novidades).front();
}

TEST(ArquivosNovos, DownloadOrderNamesAndStatusTexts)
{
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
    escreveArquivo(arquivo("Zev7kq.rp_"), QByteArray(5000, 'v'));
    site["Dados/Zev7kq.rp_"] = {200, "novo layout"};
    QString motivo;
    ASSERT_TRUE(baixaArquivo(contexto, relatorio(), &motivo)) << motivo.toStdString();
    EXPECT_EQ(leArquivo(arquivo("Zev7kq.rp_")), QByteArray("novo layout"));
    EXPECT_EQ(pedidos, QStringList({kBase + "Dados/Zev7kq.rp_", kBase + "cocofididinho.buc"}));
}

TEST_F(Instalacao, ANotFoundOrFailedAnswerSavesNothing)
{
    struct Caso {
        const char* nome;
        std::optional<std::pair<int, QByteArray>> resposta;
    };
    const Caso casos[] = {
        {"missing on the server", std::nullopt},
        {"a success whose body is the not-found page", std::pair<int, QByteArray>{200, kInexistente}},
        {"a server error page", std::pair<int, QByteArray>{500, "erro interno"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        site.clear();
        if (caso.resposta)
            site["Dados/Zev7kq.rp_"] = *caso.resposta;
        QString motivo;
        EXPECT_FALSE(baixaArquivo(contexto, relatorio(), &motivo));
        EXPECT_FALSE(motivo.isEmpty());
        EXPECT_FALSE(QFile::exists(arquivo("Zev7kq.rp_")));
    }
    contexto.busca = [](const QUrl&) { return RespostaHttp{false, 0, {}, QStringLiteral("sem rede")}; };
    QString motivo;
    EXPECT_FALSE(baixaArquivo(contexto, relatorio(), &motivo));
    EXPECT_EQ(motivo, QStringLiteral("sem rede"));
}

TEST_F(Instalacao, TheExecutableIsKeptOnlyWithTheVendorsSignature)
{
    const teste::AssinanteTeste vendedor = teste::criaAssinante(pasta.path(), QStringLiteral("vendedor"));
    const teste::AssinanteTeste intruso = teste::criaAssinante(pasta.path(), QStringLiteral("intruso"));
    contexto.assinanteSha256 = vendedor.impressaoSha256;
    escreveArquivo(arquivo("novo"), "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(teste::assinaArquivo(arquivo("novo"), vendedor, arquivo("novo.vendedor")));
    ASSERT_TRUE(teste::assinaArquivo(arquivo("novo"), intruso, arquivo("novo.intruso")));
    Novidades novidades;
    novidades.programa = true;
    const ArquivoAtualizacao executavel = arquivosNovos(novidades).front();

    struct Caso {
        const char* nome;
        QByteArray corpo;
        bool aceito;
    };
    const Caso casos[] = {
        {"unsigned", leArquivo(arquivo("novo")), false},
        {"signed by another", leArquivo(arquivo("novo.intruso")), false},
        {"signed by the vendor", leArquivo(arquivo("novo.vendedor")), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        site["Dados/ZEV7KQ.EX_"] = {200, caso.corpo};
        QString motivo;
        EXPECT_EQ(baixaArquivo(contexto, executavel, &motivo), caso.aceito) << motivo.toStdString();
        EXPECT_EQ(QFile::exists(arquivo("ZEV7KQ.EX_")), caso.aceito);
    }
}

TEST_F(Instalacao, EachFileReplacedInOrderAndTheStampWrittenLast)
{
    escreveArquivo(arquivo("ZEV7KQ.rpt"), "layout antigo");
    escreveArquivo(arquivo("ind0001.mdb"), "tabela antiga");
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201400\r\n");
    escreveArquivo(arquivo("Zev7kq.rp_"), "layout novo");
    escreveArquivo(arquivo("Ind0001.md_"), "tabela nova");
    escreveArquivo(arquivo("Ind0002.md_"), "tabela 2");
    Novidades novidades;
    novidades.relatorio = novidades.tabelas[0] = novidades.tabelas[1] = true;
    novidades.novaVersaoRelatorio = QStringLiteral("201406");

    const ResultadoInstalacao resultado = instalaArquivos(contexto, novidades);
    ASSERT_TRUE(resultado.ok) << resultado.erro.toStdString();
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), "layout novo");
    EXPECT_EQ(leArquivo(arquivo("ind0001.mdb")), "tabela nova");  // the existing name, whatever its case
    EXPECT_EQ(leArquivo(arquivo("IND0002.MDB")), "tabela 2");
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201406\r\n");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"ATUALIZACAO.TXT", "IND0002.MDB", "ZEV7KQ.rpt", "ind0001.mdb"}));
}

TEST_F(Instalacao, AFailingStepKeepsWhatCameBeforeAndTheRestAsDownloads)
{
    escreveArquivo(arquivo("ATUALIZACAO.TXT"), "201400\r\n");
    escreveArquivo(arquivo("Zev7kq.rp_"), "layout novo");
    escreveArquivo(arquivo("Ind0001.md_"), "tabela 1");
    escreveArquivo(arquivo("Ind0003.md_"), "tabela 3");
    escreveArquivo(arquivo("Ind0004.md_"), "tabela 4");
    ASSERT_TRUE(
        QDir(pasta.path()).mkdir(QStringLiteral("IND0003.MDB")));  // a live file that cannot be replaced
    Novidades novidades;
    novidades.relatorio = novidades.tabelas[0] = novidades.tabelas[2] = novidades.tabelas[3] = true;
    novidades.novaVersaoRelatorio = QStringLiteral("201406");

    const ResultadoInstalacao resultado = instalaArquivos(contexto, novidades);
    EXPECT_FALSE(resultado.ok);
    EXPECT_FALSE(resultado.erro.isEmpty());
    EXPECT_EQ(leArquivo(arquivo("ZEV7KQ.rpt")), "layout novo");
    EXPECT_EQ(leArquivo(arquivo("IND0001.MDB")), "tabela 1");
    EXPECT_TRUE(QFileInfo(arquivo("IND0003.MDB")).isDir());
    EXPECT_EQ(leArquivo(arquivo("Ind0003.md_")), "tabela 3");
    EXPECT_EQ(leArquivo(arquivo("Ind0004.md_")), "tabela 4");
    EXPECT_FALSE(QFile::exists(arquivo("IND0004.MDB")));
    EXPECT_EQ(leArquivo(arquivo("ATUALIZACAO.TXT")), "201400\r\n");
    EXPECT_EQ(QDir(pasta.path()).entryList({".zev-*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(Instalacao, TheApplierGetsTheWholeFolderAsOneArgument)
{
    QTemporaryDir base;
    const QString programa = base.filePath(QStringLiteral("Meus Programas/ZEV  7KQ"));
    ASSERT_TRUE(QDir().mkpath(programa));
    QStringList chamada;
    const FuncaoInicio inicio = [&](const QString& p, const QStringList& argumentos, const QString& pasta) {
        chamada = QStringList{p, pasta} + argumentos;
        return true;
    };
    EXPECT_FALSE(iniciaAplicador(programa, inicio));  // no Update in the folder
    EXPECT_TRUE(chamada.isEmpty());
    escreveArquivo(programa + QStringLiteral("/Update"), "#!/bin/sh\n");
    EXPECT_TRUE(iniciaAplicador(programa, inicio));
    EXPECT_EQ(chamada, QStringList({programa + "/Update", programa, "Destino: " + programa}));
}

}  // namespace
}  // namespace zev
