// Start-up: the single instance, the data folder, the maintenance of LOGON32.MDB and the date-format
// warning, run on temporary program folders.
#include "common/PastaTeste.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Datas.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"
#include "shell/ui/IniciaPrograma.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace zev {
namespace {

using teste::PastaTeste;

// One short-date pattern and a date; valid is whether formatoDataValido accepts the date as
// written with that pattern.
struct FormatoData {
    const char* name;
    const char* shortDate;  // the short-date setting
    int year, month, day;
    bool valid;
};

void PrintTo(const FormatoData& c, std::ostream* os)
{
    *os << c.name;
}

class FormatoDataTest : public ::testing::TestWithParam<FormatoData> {};

TEST_P(FormatoDataTest, TodayUnderTheSettingHasTheRightShape)
{
    // Starts from the Brazilian settings and swaps only the short-date pattern, so the pattern
    // alone decides the shape of the text.
    ConfiguracaoRegional regional = ConfiguracaoRegional::brasil();
    regional.shortDate = QString::fromLatin1(GetParam().shortDate);
    const QString today = shortDateText(
        DataHora::fromDate(GetParam().year, unsigned(GetParam().month), unsigned(GetParam().day)), regional);
    EXPECT_EQ(formatoDataValido(today), GetParam().valid) << qPrintable(today);
}

// Only a two digits/two digits/four digits shape passes. MM/dd/yyyy passes too, since only the
// shape is checked. d/M/yyyy passes for 15/11/2014, but not for 5/3/2014, where day and month have
// one digit each.
INSTANTIATE_TEST_SUITE_P(
    Formatos, FormatoDataTest,
    ::testing::Values(FormatoData{"DiaMesAno", "dd/MM/yyyy", 2014, 3, 5, true},
                      FormatoData{"MesDiaAno", "MM/dd/yyyy", 2014, 3, 5, true},
                      FormatoData{"AnoDeDoisDigitos", "dd/MM/yy", 2014, 3, 5, false},
                      FormatoData{"Hifens", "dd-MM-yyyy", 2014, 3, 5, false},
                      FormatoData{"AnoPrimeiro", "yyyy/MM/dd", 2014, 3, 5, false},
                      FormatoData{"CurtoDiaDeUmDigito", "d/M/yyyy", 2014, 3, 5, false},
                      FormatoData{"CurtoDiaDeDoisDigitos", "d/M/yyyy", 2014, 11, 15, true}),
    [](const ::testing::TestParamInfo<FormatoData>& caso) { return std::string(caso.param.name); });

TEST(FormatoDataTexto, ShapesThatAreNotDigitsAndSlashesFail)
{
    // A letter, a leading or trailing blank, dots, empty text and a full-width zero all fail.
    for (const char* text : {"1a/12/2014", " 5/03/2014", "05/03/2014 ", "05.03.2014", "", "０5/03/2014"})
        EXPECT_FALSE(formatoDataValido(QString::fromUtf8(text))) << text;
}

TEST(FormatoDataTexto, WarningPartsAreJoinedByCarriageReturnsAlone)
{
    // The warning breaks lines with a bare CR. Splitting gives eight parts, with blank parts at 1,
    // 3 and 6 between the paragraphs.
    const QString text = textoFormatoDataInvalido();
    EXPECT_FALSE(text.contains(u'\n'));
    const QStringList parts = text.split(u'\r');
    ASSERT_EQ(parts.size(), 8);
    EXPECT_TRUE(parts[0].startsWith(QStringLiteral("A formatação do 'Estilo de Data Abreviada'")));
    EXPECT_EQ(parts[1], QString());
    EXPECT_TRUE(parts[2].endsWith(QStringLiteral("preencha os seguintes campos:")));
    EXPECT_EQ(parts[3], QString());
    EXPECT_EQ(parts[4], QStringLiteral("Estilo Data Abrevidada = dd/MM/aaaa"));
    EXPECT_EQ(parts[5], QStringLiteral("Separador de data = /"));
    EXPECT_EQ(parts[6], QString());
    EXPECT_TRUE(parts[7].endsWith(QStringLiteral("no ítem 'Ajuda' do programa.")));
}

class InicioTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Every message box is recorded and answered with true, so start-up runs without showing
        // any.
        installMessageHandler([this](const Mensagem& mensagem) {
            boxes.push_back(mensagem);
            return true;
        });
    }
    // Start-up sets the globals PastaPrograma and CaminhoDados. Clearing them, together with the
    // pointer, makes each test start with neither set.
    void TearDown() override
    {
        installMessageHandler({});
        setDefaultPointer();
        PastaPrograma.clear();
        CaminhoDados.clear();
    }
    // Raw bytes of a file in the test folder, or empty when it cannot be opened. The tests use it
    // to prove that LOGON32.MDB was left byte for byte.
    QByteArray bytes(const QString& name) const
    {
        QFile file(pasta.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    PastaTeste pasta;
    std::vector<Mensagem> boxes;
    // Already in the dd/MM/yyyy shape, so the date warning stays out of the tests that do not look
    // for it.
    const QString hoje = QStringLiteral("05/03/2014");
};

TEST_F(InicioTest, EmptyConfiguracaoGetsTheProgramFolderAndStartUpGoesOn)
{
    InicioPrograma inicio;
    // With Configuracao empty, the program folder becomes the data folder and is stored as the
    // single Caminho row. The month names are filled as well, and the hourglass stays on.
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    EXPECT_EQ(CaminhoDados, pasta.path());
    EXPECT_EQ(PastaPrograma, pasta.path());
    EXPECT_EQ(NomesMeses[3], QStringLiteral("Março"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(hourglassShown());  // until the main window is activated
    EXPECT_EQ(pasta.coluna(QStringLiteral("LOGON32.MDB"), QStringLiteral("Configuracao"),
                           QStringLiteral("Caminho")),
              QStringList{pasta.path()});
    // No LOGONNEW.MDB is left behind once LOGON32.MDB has been compacted.
    EXPECT_FALSE(QFile::exists(pasta.file(QStringLiteral("LOGONNEW.MDB"))));
}

TEST_F(InicioTest, StoredCaminhoIsTheDataFolderAndAMissingDatabaseOnlyWarns)
{
    QTemporaryDir outra;
    pasta.executa(QStringLiteral("LOGON32.MDB"),
                  QStringLiteral("INSERT INTO Configuracao (Caminho) VALUES ('%1')").arg(outra.path()));
    InicioPrograma inicio;
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    EXPECT_EQ(CaminhoDados, outra.path());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icone, IconeMensagem::Informacao);
    EXPECT_EQ(boxes[0].titulo, QStringLiteral("ATENÇÃO! ARQUIVO NÃO ENCONTRADO"));
    EXPECT_EQ(boxes[0].texto, QStringLiteral("Não foi possível encontrar o Banco de Dados em:\r\n") +
                                  outra.path() + QStringLiteral("/DADOS32.MDB"));
}

TEST_F(InicioTest, NullCaminhoMakesTheDataFolderEmpty)
{
    pasta.executa(QStringLiteral("LOGON32.MDB"),
                  QStringLiteral("INSERT INTO Configuracao (Caminho) VALUES (NULL)"));
    InicioPrograma inicio;
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    EXPECT_EQ(CaminhoDados, QString());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].texto.endsWith(QStringLiteral(":\r\n/DADOS32.MDB")));
}

TEST_F(InicioTest, LeftoverLogonNewIsDeletedAndLogonKeepsItsRow)
{
    pasta.executa(QStringLiteral("LOGON32.MDB"),
                  QStringLiteral("INSERT INTO Configuracao (Caminho) VALUES ('%1')").arg(pasta.path()));
    // A half-written LOGONNEW.MDB, like the one an interrupted start leaves, is deleted. The
    // stored row is kept and not added a second time.
    QFile leftover(pasta.file(QStringLiteral("LOGONNEW.MDB")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("half a database");
    leftover.close();

    InicioPrograma inicio;
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    EXPECT_FALSE(QFile::exists(pasta.file(QStringLiteral("LOGONNEW.MDB"))));
    EXPECT_EQ(pasta.coluna(QStringLiteral("LOGON32.MDB"), QStringLiteral("Configuracao"),
                           QStringLiteral("Caminho")),
              QStringList{pasta.path()});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InicioTest, MissingLogonEndsSilently)
{
    // Without LOGON32.MDB, start-up returns Encerra, shows nothing and creates no file of that
    // name.
    QFile::remove(pasta.file(QStringLiteral("LOGON32.MDB")));
    InicioPrograma inicio;
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::Encerra);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFile::exists(pasta.file(QStringLiteral("LOGON32.MDB"))));
}

TEST_F(InicioTest, SecondInstanceEndsSilentlyWithoutTouchingLogon)
{
    InicioPrograma primeira;
    ASSERT_EQ(primeira.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    // Taken while primeira still holds the instance lock, so the comparison after the second start
    // shows it left LOGON32.MDB byte-identical.
    const QByteArray logon = bytes(QStringLiteral("LOGON32.MDB"));
    {
        InicioPrograma segunda;
        EXPECT_EQ(segunda.executa(pasta.path(), hoje), InicioPrograma::Resultado::Encerra);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(bytes(QStringLiteral("LOGON32.MDB")), logon);
}

TEST_F(InicioTest, InstanceLockIsFreedWhenTheFirstEnds)
{
    {
        InicioPrograma primeira;
        ASSERT_EQ(primeira.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    }
    InicioPrograma outra;
    EXPECT_EQ(outra.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
}

TEST_F(InicioTest, LogonThatIsALinkStaysOneAndItsTargetIsCompactedInPlace)
{
    QTemporaryDir alvos;
    ASSERT_TRUE(QDir(alvos.path()).mkdir(QStringLiteral("config")));
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("local")));
    // Two link forms: an absolute link into another folder, and a relative one that resolves from
    // the program folder.
    struct Caso {
        QString alvo;  // where the database lies
        QString link;  // what LOGON32.MDB says
    };
    const Caso casos[] = {
        {alvos.filePath(QStringLiteral("config/CONFIG.MDB")),
         alvos.filePath(QStringLiteral("config/CONFIG.MDB"))},
        {pasta.file(QStringLiteral("local/CONFIG.MDB")), QStringLiteral("local/CONFIG.MDB")},
    };
    const QString logon = pasta.file(QStringLiteral("LOGON32.MDB"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.link.toStdString());
        // LOGON32.MDB is moved to the target and replaced by a link to it. The leftover sits
        // beside the target and not beside the link, so the test shows which folder start-up
        // cleans.
        ASSERT_TRUE(QFile::rename(logon, caso.alvo));
        ASSERT_TRUE(QFile::link(caso.link, logon));
        // A leftover of an interrupted start next to the target.
        const QString sobra = QFileInfo(caso.alvo).absolutePath() + QStringLiteral("/LOGONNEW.MDB");
        ASSERT_TRUE(QFile(sobra).open(QIODevice::WriteOnly));

        InicioPrograma inicio;
        EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
        EXPECT_TRUE(boxes.empty());
        // After start-up, LOGON32.MDB is still the same link and the target is still a plain file,
        // so the compacted copy replaced the target and not the link. The leftovers in both
        // folders are gone.
        EXPECT_TRUE(QFileInfo(logon).isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(logon), QFileInfo(caso.alvo).absoluteFilePath());
        EXPECT_FALSE(QFileInfo(caso.alvo).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(sobra));
        EXPECT_FALSE(QFileInfo::exists(pasta.file(QStringLiteral("LOGONNEW.MDB"))));
        // The target, read through the link, holds the row that start-up added.
        EXPECT_EQ(pasta.coluna(QStringLiteral("LOGON32.MDB"), QStringLiteral("Configuracao"),
                               QStringLiteral("Caminho")),
                  QStringList{pasta.path()});

        // Puts the plain LOGON32.MDB back so that the next case starts from it.
        ASSERT_TRUE(QFile::remove(logon));
        ASSERT_TRUE(QFile::rename(caso.alvo, logon));
    }
}

TEST_F(InicioTest, LeftoversOfAKilledStartDoNotStopTheNext)
{
    // An empty lock file and the marker of a takeover that never finished.
    for (const char* name : {"ZEV7KQ.lck", "ZEV7KQ.lck.rmlock"}) {
        QFile file(pasta.file(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    InicioPrograma inicio;
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::MostraJanela);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InicioTest, WrongDateFormatWarnsAndStartUpGoesOn)
{
    InicioPrograma inicio;
    // A today text in the ISO shape gives one error box with textoFormatoDataInvalido, and
    // start-up still shows the window.
    EXPECT_EQ(inicio.executa(pasta.path(), QStringLiteral("2014-03-05")),
              InicioPrograma::Resultado::MostraJanela);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icone, IconeMensagem::Erro);
    EXPECT_EQ(boxes[0].titulo, QStringLiteral("Atenção: Configuração de Data Inválida!"));
    EXPECT_EQ(boxes[0].texto, textoFormatoDataInvalido());
}

TEST_F(InicioTest, DamagedLogonStopsWithAMessageAndStaysWhole)
{
    // Overwritten with text, LOGON32.MDB is no database.
    QFile file(pasta.file(QStringLiteral("LOGON32.MDB")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is not a database at all, not even close...");
    file.close();
    const QByteArray before = bytes(QStringLiteral("LOGON32.MDB"));

    InicioPrograma inicio;
    // A damaged LOGON32.MDB gives Falha with the start-up failure title and a message that names
    // the file and ends by announcing that the program will close. The file stays byte-identical
    // and the pointer returns to default.
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::Falha);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].titulo, kTituloFalhaInicio);
    EXPECT_TRUE(boxes[0].texto.contains(QStringLiteral("LOGON32.MDB")));
    EXPECT_TRUE(boxes[0].texto.endsWith(QStringLiteral("O programa será encerrado.")));
    EXPECT_EQ(bytes(QStringLiteral("LOGON32.MDB")), before);
    EXPECT_FALSE(hourglassShown());
}

TEST_F(InicioTest, UndeletableLeftoverStopsBeforeCompactionAndLogonStaysWhole)
{
    // A LOGONNEW.MDB that cannot be deleted (a folder with a file in it).
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("LOGONNEW.MDB/x")));

    InicioPrograma inicio;
    // The folder cannot be deleted, so start-up gives Falha with a message that names
    // LOGONNEW.MDB, and compaction never starts.
    EXPECT_EQ(inicio.executa(pasta.path(), hoje), InicioPrograma::Resultado::Falha);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].texto.contains(QStringLiteral("LOGONNEW.MDB")));
    // The row was added while the data folder was read, before the failing compaction; the file is a
    // whole database.
    EXPECT_EQ(pasta.coluna(QStringLiteral("LOGON32.MDB"), QStringLiteral("Configuracao"),
                           QStringLiteral("Caminho")),
              QStringList{pasta.path()});
}

}  // namespace
}  // namespace zev
