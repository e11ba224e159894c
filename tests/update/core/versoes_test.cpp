// The survey of the local versions and the comparison with the server's list.
#include "common/AmbienteTeste.h"
#include "indices/support/FixtureIndices.h"
#include "update/core/ProtocoloAtualizacao.h"
#include "update/core/VersoesLocais.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::escreveArquivo;
using teste::leArquivo;

using fixtures::LinhaIndice;

TEST(VersaoTabela, NewestMonthOrTheMarksForEmptyAndMissing)
{
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        std::vector<LinhaIndice> linhas;
        bool comoTexto;
        const char* versao;
    };
    // The newest period wins by year first, then month, whatever the row order and whether periods
    // are stored as numbers or texts. A table with no rows gives "0".
    const Caso casos[] = {
        {"May 2014", {{2014, 5, 0, 1.0}}, false, "201405"},
        {"the year sorts first", {{2013, 12, 0, 1.0}, {2014, 1, 0, 1.0}}, false, "201401"},
        {"rows out of order", {{2014, 3, 0, 1.0}, {2012, 11, 0, 1.0}}, false, "201403"},
        {"periods held as texts", {{2013, 12, 0, 1.0}, {2014, 1, 0, 1.0}}, true, "201401"},
        {"no rows", {}, false, "0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        fixtures::TabelaIndiceFixture tabela = fixtures::tabelaPercentualMensal(caso.linhas);
        tabela.periodosComoTexto = caso.comoTexto;
        const QString caminho =
            fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0001.MDB"), tabela);
        EXPECT_EQ(versaoTabela(caminho).toStdString(), caso.versao);
    }
    // A missing file gives "1", while a file that is not a database gives "0", the same as an
    // empty table.
    EXPECT_EQ(versaoTabela(pasta.filePath(QStringLiteral("IND0002.MDB"))), QStringLiteral("1"));
    escreveArquivo(pasta.filePath(QStringLiteral("IND0003.MDB")), "not a database, just text");
    EXPECT_EQ(versaoTabela(pasta.filePath(QStringLiteral("IND0003.MDB"))), QStringLiteral("0"));
}

TEST(VersaoTabela, SurveyFollowsTheFixedOrderAndIgnoresCase)
{
    QTemporaryDir pasta;
    fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0001.MDB"),
                                  fixtures::tabelaPercentualMensal({{2014, 5, 0, 1.0}}));
    fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("ind0030.mdb"),
                                  fixtures::tabelaPercentualMensal({{2013, 7, 0, 1.0}}));
    fixtures::escreveTabelaIndice(pasta.path(), QStringLiteral("IND0016.MDB"),
                                  fixtures::tabelaPercentualMensal({}));
    // levantaTabelas gives one stamp per position. Position 0 comes from IND0001.MDB, position 7
    // from the empty IND0016.MDB ("0"), and position 15 from ind0030.mdb, found despite its
    // lower-case name.
    const auto versoes = levantaTabelas(pasta.path());
    EXPECT_EQ(versoes[0], QStringLiteral("201405"));
    EXPECT_EQ(versoes[7], QStringLiteral("0"));
    EXPECT_EQ(versoes[15], QStringLiteral("201307"));
    // The thirteen positions without a file all get "1".
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(versoes[i], QStringLiteral("1")) << i;
}

TEST(VersaoRelatorio, BlankOrMissingFileStartsAgainAt201400)
{
    struct Caso {
        const char* nome;
        std::optional<QByteArray> antes;
        const char* versao;
        QByteArray depois;
    };
    // A missing file, an empty one, or a first line of only blanks is rewritten as "201400\r\n",
    // even though a later line holds 201312. An existing stamp is left byte for byte, with no line
    // end added.
    const Caso casos[] = {
        {"missing", std::nullopt, "201400", "201400\r\n"},
        {"no line at all", QByteArray(), "201400", "201400\r\n"},
        {"first line only blanks", QByteArray("   \t \r\n201312\r\n"), "201400", "201400\r\n"},
        {"a stamp stays", QByteArray("201312\r\n"), "201312", "201312\r\n"},
        {"line without end", QByteArray("201405"), "201405", "201405"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh folder per case, so each case starts with only its own ATUALIZACAO.TXT, if any.
        QTemporaryDir pasta;
        if (caso.antes)
            escreveArquivo(pasta.filePath(QStringLiteral("ATUALIZACAO.TXT")), *caso.antes);
        EXPECT_EQ(preparaVersaoRelatorio(pasta.path()).toStdString(), caso.versao);
        EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ATUALIZACAO.TXT"))), caso.depois);
    }
}

// The index downloads of the data folder, the layout download of the program folder and every
// temporary of both go, whatever their case; nothing else does, ZEV7KQ.EX_ (the applier's) included.
TEST(SobrasDownload, TheDownloadsAndTemporariesGoWhateverTheirCase)
{
    struct Caso {
        const char* nome;
        bool umaPasta;  // the data folder is the program folder
    };
    for (const Caso& caso : {Caso{"one folder", true}, Caso{"a data folder of its own", false}}) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir base;
        const QString programa = base.path();
        const QString dados = caso.umaPasta ? programa : base.filePath(QStringLiteral("Dados"));
        ASSERT_TRUE(QDir().mkpath(dados));
        // The kept list shows the sweep goes by particular names, not by extension alone.
        // Ind0005.md_ stays while Ind0001.md_ goes, and the .bak suffix and the .zev-download-
        // prefix are also left.
        const QStringList apagadosDados{"Ind0001.md_", "IND0002.MD_", "ind0030.md_", ".zev7kq-tmp-a8Xq2Z"};
        const QStringList apagadosPrograma{"Zev7kq.rp_", ".zev7kq-tmp-Kb0001"};
        const QStringList mantidos{"Ind0005.md_", "ZEV7KQ.EX_", "IND0001.MDB", "Ind0001.md_.bak",
                                   ".zev-download-a8Xq2Z"};
        // The data-folder names are written only to the data folder. In the one-folder case the
        // program-folder names share it too.
        for (const QString& nome : apagadosDados + mantidos)
            escreveArquivo(QDir(dados).filePath(nome), "x");
        for (const QString& nome : apagadosPrograma)
            escreveArquivo(QDir(programa).filePath(nome), "x");
        apagaSobrasDownload(programa, dados);
        for (const QString& nome : apagadosDados)
            EXPECT_FALSE(QFile::exists(QDir(dados).filePath(nome))) << nome.toStdString();
        for (const QString& nome : apagadosPrograma)
            EXPECT_FALSE(QFile::exists(QDir(programa).filePath(nome))) << nome.toStdString();
        for (const QString& nome : mantidos)
            EXPECT_TRUE(QFile::exists(QDir(dados).filePath(nome))) << nome.toStdString();
    }
}

// A list of eighteen entries: the program, the report layout, then the sixteen tables.
QString lista(const QString& programa, const QString& relatorio,
              const QString& tabelas = QStringLiteral("01!2000"))
{
    // Entries are joined by '@' in MM!YYYY form. All sixteen tables get the same entry, 01!2000 by
    // default.
    QStringList entradas{programa, relatorio};
    for (int i = 0; i < 16; ++i)
        entradas.append(tabelas);
    return entradas.join(QLatin1Char('@'));
}

// All sixteen tables share one stamp. With the defaults of 201400 and 201312, the default 01!2000
// table entry is never newer.
VersoesLocais locais(const QString& relatorio = QStringLiteral("201400"), const QString& tabela = "201312")
{
    VersoesLocais versoes;
    versoes.tabelas.fill(tabela);
    versoes.relatorio = relatorio;
    return versoes;
}

TEST(ComparaVersoes, NewerOnlyWhenTheLocalStampIsBelow)
{
    struct Caso {
        const char* nome;
        QString dados;
        VersoesLocais locais;
        bool programa, relatorio, tabelas;
    };
    // An entry MM!YYYY is compared as YYYYMM with the local stamp and counts only when strictly
    // higher. The local marks "0" and "1" are below any valid entry. An entry with month 13 or 99
    // is never newer, yet the comparison still succeeds.
    const Caso casos[] = {
        {"01!2014 against the program's 201400", lista("01!2014", "01!2014"), locais("201401"), true, false,
         false},
        {"00!2014 is not newer", lista("00!2014", "00!2014"), locais(), false, false, false},
        {"equal stamps", lista("12!2013", "05!2014", "12!2013"), locais("201405"), false, false, false},
        {"local stamp higher", lista("12!2013", "04!2014", "11!2013"), locais("201405"), false, false, false},
        {"empty table (0) is fetched", lista("00!2014", "00!2014", "01!1990"), locais("201400", "0"), false,
         false, true},
        {"missing table (1) is fetched", lista("00!2014", "00!2014", "01!1990"), locais("201400", "1"), false,
         false, true},
        {"report stamp read as a number with blanks", lista("00!2014", "06!2014"), locais(" 201405 "), false,
         true, false},
        {"entries after the eighteenth ignored", lista("00!2014", "00!2014") + "@xx@99!9999", locais(), false,
         false, false},
        // An entry counts only with a month from 01 to 12.
        {"month 13", lista("13!2014", "13!2014", "13!2014"), locais(), false, false, false},
        {"month 99 of year 9999", lista("99!9999", "99!9999", "99!9999"), locais("201400", "1"), false, false,
         false},
        {"month 12 of year 9999", lista("12!9999", "12!9999", "12!9999"), locais(), true, true, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Comparacao comparacao = comparaVersoes(caso.dados, caso.locais, ConfiguracaoRegional::brasil());
        // Every case yields novidades; when it is absent, erro holds the reason.
        ASSERT_TRUE(comparacao.novidades) << comparacao.erro.toStdString();
        EXPECT_EQ(comparacao.novidades->programa, caso.programa);
        EXPECT_EQ(comparacao.novidades->relatorio, caso.relatorio);
        for (bool tabela : comparacao.novidades->tabelas)
            EXPECT_EQ(tabela, caso.tabelas);
    }
}

TEST(ComparaVersoes, EachTableTakesItsOwnPositionAndTheReportStampIsKept)
{
    // Only table 3 gets 01!2014, above the local 201312, while the rest get 12!2013. The report
    // entry 07!2014 beats 201400 and is kept as the new stamp 201407.
    QStringList entradas{"00!2014", "07!2014"};
    for (int i = 0; i < 16; ++i)
        entradas.append(i == 3 ? QStringLiteral("01!2014") : QStringLiteral("12!2013"));
    const Comparacao comparacao =
        comparaVersoes(entradas.join(QLatin1Char('@')), locais(), ConfiguracaoRegional::brasil());
    ASSERT_TRUE(comparacao.novidades);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(comparacao.novidades->tabelas[i], i == 3) << i;
    EXPECT_TRUE(comparacao.novidades->relatorio);
    EXPECT_EQ(comparacao.novidades->novaVersaoRelatorio, QStringLiteral("201407"));
    EXPECT_TRUE(comparacao.novidades->alguma());
}

TEST(ComparaVersoes, AnAnswerThatCannotBeComparedFetchesNothing)
{
    // The eighteen entries minus the last, one short of a full list.
    QStringList dezessete = lista("01!2014", "01!2014").split(QLatin1Char('@'));
    dezessete.removeLast();
    struct Caso {
        const char* nome;
        QString dados;
        VersoesLocais locais;
    };
    // A list of the wrong length or shape, or a local layout stamp that is not a number, gives no
    // novidades and a non-empty erro.
    const Caso casos[] = {
        {"empty list", QString(), locais()},
        {"seventeen entries", dezessete.join(QLatin1Char('@')), locais()},
        {"month with one digit", lista("1!2014", "01!2014"), locais()},
        {"letters", lista("01!2014", "ab!2014"), locais()},
        {"other separator", lista("01/2014", "01!2014"), locais()},
        {"local stamp not a number", lista("01!2014", "01!2014"), locais("versão")},
        {"local stamp empty", lista("01!2014", "01!2014"), locais("")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Comparacao comparacao = comparaVersoes(caso.dados, caso.locais, ConfiguracaoRegional::brasil());
        EXPECT_FALSE(comparacao.novidades);
        EXPECT_FALSE(comparacao.erro.isEmpty());
    }
}

TEST(RespostaPagina, NadaOnlyAsTheWholeTextInCapitals)
{
    struct Caso {
        const char* nome;
        const char* html;
        bool nada;
    };
    // NADA counts only when it is the whole content of Cabecalho or of Dados, in capitals. Lower
    // case, extra words or missing elements do not count.
    const Caso casos[] = {
        {"header NADA with a valid list",
         "<div id=Cabecalho>NADA</div><div id=Dados>01!2014@01!2014@01!2014</div>", true},
        {"list NADA", "<div id=Cabecalho>ZEV</div><div id=Dados>NADA</div>", true},
        {"lower case", "<div id=Cabecalho>nada</div><div id=Dados>nada</div>", false},
        {"part of a text", "<div id=Cabecalho>NADA MAIS</div><div id=Dados>x</div>", false},
        {"elements missing", "<html><body>erro</body></html>", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(paginaSemNada(lePagina(caso.html)), caso.nada);
    }
}

TEST(RespostaPagina, OnlyAPageWithinTheLimitThatHoldsTheListIsReadable)
{
    const QByteArray valida = "<div id=Cabecalho>ZEV</div><div id=Dados>01!2014@02!2014</div>";
    // Padded with spaces to exactly kTamanhoMaximoPagina bytes. One more byte makes the page
    // unreadable and leaves dados empty.
    const QByteArray noLimite = valida + QByteArray(kTamanhoMaximoPagina - valida.size(), ' ');
    struct Caso {
        const char* nome;
        QByteArray html;
        bool legivel;
        const char* dados;
    };
    // A page is readable when it has a Dados element within the limit; an empty Dados element
    // still counts.
    const Caso casos[] = {
        {"valid", valida, true, "01!2014@02!2014"},
        {"exactly at the limit", noLimite, true, "01!2014@02!2014"},
        {"one byte past the limit", noLimite + " ", false, ""},
        {"no list", "<div id=Cabecalho>ZEV</div>", false, ""},
        {"not a page", "", false, ""},
        {"an empty list is still a list", "<div id=Dados></div>", true, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const RespostaPagina pagina = lePagina(caso.html);
        EXPECT_EQ(pagina.legivel, caso.legivel);
        EXPECT_EQ(pagina.dados, QString::fromUtf8(caso.dados));
    }
}

TEST(EnderecoConsulta, EveryValueIsPercentEncodedFromItsUtf8Bytes)
{
    // The four fields map in order to Cab1, Cab2, Rod1 and Rod2, and the query lists them as Rod2,
    // Rod1, Cab2, Cab1 before the fixed ORIGEM, E and SQL. Each value's UTF-8 bytes are
    // percent-encoded, including '=', '&', '+', '/', '?', '#', '%' and the space (%20), while '~',
    // '-', '_' and '.' stay as they are.
    const LinhaSistema linha{QStringLiteral("Cálculos & Cia = ótimo"), QStringLiteral("a+b/c?d#e"),
                             QStringLiteral("Rod1=x&Cab1=y"), QStringLiteral("ç ~-_.%")};
    EXPECT_EQ(enderecoConsulta(QStringLiteral("http://127.0.0.1:8080/AOL/ZEV7KQ/"), linha),
              QByteArray("http://127.0.0.1:8080/AOL/ZEV7KQ/zev7kqupdate.asp"
                         "?Rod2=%C3%A7%20~-_.%25"
                         "&Rod1=Rod1%3Dx%26Cab1%3Dy"
                         "&Cab2=a%2Bb%2Fc%3Fd%23e"
                         "&Cab1=C%C3%A1lculos%20%26%20Cia%20%3D%20%C3%B3timo"
                         "&ORIGEM=ZEV&E="
                         "&SQL=Select%20MES%2C%20ANO%20from%20TABELA_COR%20order%20by%20ID%3B"));
    // An empty LinhaSistema still sends all four parameters with empty values. The base address is
    // used as given, followed by zev7kqupdate.asp.
    EXPECT_EQ(
        enderecoConsulta(QStringLiteral("http://www.zev.com.br/AOL/ZEV7KQ/"), LinhaSistema()),
        QByteArray("http://www.zev.com.br/AOL/ZEV7KQ/zev7kqupdate.asp?Rod2=&Rod1=&Cab2=&Cab1="
                   "&ORIGEM=ZEV&E=&SQL=Select%20MES%2C%20ANO%20from%20TABELA_COR%20order%20by%20ID%3B"));
}

}  // namespace
}  // namespace zev
