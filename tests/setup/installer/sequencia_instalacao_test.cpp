// The install sequence over a medium in a temporary folder, with the system root, the home folder and
// the XDG folders pointed at temporary folders: the version rule, the percent of copied files, a fresh
// installation, an installation over an existing one, and the restart path of a file that cannot be
// replaced.
#include "common/AmbienteTeste.h"
#include "platform/core/RaizesSistema.h"
#include "platform/core/RegistroSistema.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/installer/SequenciaInstalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

TEST(VersaoMaisAntiga, ComparesThePartsAsWholeNumbersFromTheLeft)
{
    const struct {
        const char* installed;
        const char* medium;
        bool older;
    } cases[] = {
        {"6.4.2.0", "6.4.2.0", false},  // equal
        {"6.5.0.0", "6.4.2.0", false},  // newer installed
        {"6.4.1.9", "6.4.2.0", true},   // older
        {"6.4.9.0", "6.4.10.0", true},  // numbers, not texts
        {"6.04.2", "6.4.2", false},     // leading zeros
        {"6.4", "6.4.2", false},        // the installed parts run out first
        {"6.4.2", "6.4", false},        // the medium's run out first
        {"", "1.0.0.0", true},          // no version resource counts as "0"
        {"1.0.0.0", "", false},
        {"", "", false},
        {"0.0.0.0", "", false},
        {"99999999999999999999.1", "99999999999999999999.2", true},  // beyond any machine number
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersaoMaisAntiga(QString::fromLatin1(c.installed), QString::fromLatin1(c.medium)), c.older)
            << c.installed << " vs " << c.medium;
}

TEST(PercentualPorArquivos, TwoHundredEightySixFilesFillNinetyFivePercentRoundingHalvesUp)
{
    const std::pair<int, int> cases[] = {{0, 0},    {1, 0},    {2, 1},     {142, 47}, {143, 48},
                                         {286, 95}, {288, 96}, {302, 100}, {303, 101}};
    for (const auto& [count, percent] : cases)
        EXPECT_EQ(percentualPorArquivos(count, 286), percent) << count;
    EXPECT_EQ(percentualPorArquivos(5, 0), 0);
}

// What the progress screen would show, in order.
struct Tela : AcompanhamentoInstalacao {
    void MostraProgresso(int percent, const QString& step) override { passos.append({percent, step}); }
    void MostraProgressoPorArquivos(int count, const QString& step) override
    {
        MostraProgresso(percentualPorArquivos(count, 286), step);
    }
    void processaEventos() override { ++eventos; }
    void mostraMensagem(const QString& text) override { mensagens.append(text); }
    void bipe() override { ++bipes; }

    QList<std::pair<int, QString>> passos;
    int eventos = 0;
    QStringList mensagens;
    int bipes = 0;
};

const QString kHklm = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString kRunOnce = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce");
const QString kQtCore = QStringLiteral("libQt6Core.so.6.4.2");

class Sequencia : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ambiente.emplace(dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")),
                         std::initializer_list<std::pair<const char*, QString>>{
                             {"ZEV_MODULO_MARCA", dir.filePath(QStringLiteral("marca"))}});
        ASSERT_TRUE(QDir().mkpath(PastaDoSistema()));
        valores.CaminhoSistema = PastaDoSistema();
        valores.CaminhoWindows = PastaDoWindows();
        valores.CaminhoDAO = PastaDAO(valores.CaminhoWindows);
        sistema = valores.CaminhoSistema;
        raiz = raizSistema();

        midia = dir.filePath(QStringLiteral("midia"));
        teste::escreveArquivo(midia + QStringLiteral("/WinSys/libstdc++.so.6.0.30"), "c++");
        for (const char* name : {"ZEV7KQ", "Desinstalador", "LeiaMe.txt"})
            teste::escreveArquivo(midia + QStringLiteral("/App/") + QLatin1String(name),
                                  QByteArray("novo ") + name);
        teste::escreveArquivo(midia + QStringLiteral("/App/LOGON32.MDB"), "logon da midia");
        teste::escreveArquivo(midia + QStringLiteral("/App/DADOS32.MDB"), "dados da midia");
        teste::escreveArquivo(midia + QStringLiteral("/Shared/libsqlite3.so.0.8.6"), "sqlite");
        teste::escreveArquivo(midia + QStringLiteral("/RunTime/") + kQtCore, "qt core");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_PEDE_TESTE), midia + QStringLiteral("/Pede")));

        // A destination with a blank in its path, under an existing folder.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Meus Programas"))));
        destino = dir.filePath(QStringLiteral("Meus Programas/Zev7kq"));
    }
    void TearDown() override { ambiente.reset(); }

    ResultadoInstalacao instala(const QString& typed)
    {
        return SequenciaDeInstalacao(midia, typed, valores, tela);
    }
    ResultadoInstalacao instala() { return instala(destino); }
    bool pedeIniciado() const { return QFile::exists(midia + QStringLiteral("/Pede.iniciado")); }
    std::optional<QString> runOnce() const
    {
        return RegistroSistema().leValor(kHklm, kRunOnce, QStringLiteral("ZEV7kq"));
    }

    QTemporaryDir dir;
    ValoresInstalador valores;
    QString sistema;
    QString raiz;
    QString midia;
    QString destino;
    Tela tela;
    std::optional<teste::AmbienteTemporario> ambiente;
};

TEST_F(Sequencia, AFreshInstallationPlacesEveryGroupAndEndsWithoutARestart)
{
    const ResultadoInstalacao result = instala(destino + u'/');
    EXPECT_EQ(result.destino, destino) << "one trailing separator dropped";
    EXPECT_FALSE(result.ReiniciarWindows);

    for (const char* name : {"ZEV7KQ", "Desinstalador", "LeiaMe.txt"})
        EXPECT_EQ(teste::leArquivo(destino + u'/' + QLatin1String(name)), QByteArray("novo ") + name);
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/LOGON32.MDB")), "logon da midia");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/DADOS32.MDB")), "dados da midia");
    EXPECT_EQ(teste::leArquivo(sistema + QStringLiteral("/libstdc++.so.6.0.30")), "c++");
    EXPECT_EQ(teste::leArquivo(sistema + u'/' + kQtCore), "qt core");
    EXPECT_EQ(teste::leArquivo(PastaDoWindows() + QStringLiteral("/MSAPPS/DAO/libsqlite3.so.0.8.6")),
              "sqlite");
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/Backup")));
    EXPECT_EQ(RegistroSistema().leValor(QStringLiteral("HKEY_CURRENT_USER"),
                                        QStringLiteral("Control Panel\\International"),
                                        QStringLiteral("sShortDate")),
              QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(runOnce());
    EXPECT_FALSE(pedeIniciado());

    // Three shortcuts in the group, one on the desktop, to the installed files.
    const QString group = dir.filePath(QStringLiteral("home/.local/share/applications/ZEV 7KQ"));
    EXPECT_EQ(QDir(group).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name),
              QStringList({"Desinstalar o ZEV 7KQ.desktop", "Leia Me.desktop", "ZEV 7KQ.desktop"}));
    EXPECT_TRUE(teste::leArquivo(group + QStringLiteral("/Leia Me.desktop"))
                    .contains(QUrl::fromLocalFile(destino + QStringLiteral("/LeiaMe.txt")).toEncoded()));
    EXPECT_TRUE(teste::leArquivo(dir.filePath(QStringLiteral("home/Desktop/ZEV 7KQ.desktop")))
                    .contains(QUrl::fromLocalFile(destino + QStringLiteral("/ZEV7KQ")).toEncoded()));

    // The controls of another platform fail and are passed over; the report control registers.
    EXPECT_EQ(result.registrosFalhos,
              QStringList({"Erro ao registrar RegCOMDLG32", "Erro ao registrar RegGRAPH32",
                           "Erro ao registrar RegMSCOMCT2", "Erro ao registrar RegMSCOMCTL",
                           "Erro ao registrar RegTABCTL32", "Erro ao registrar RegTDBGS32",
                           "Erro ao registrar RegTHREED32", "Erro ao registrar RegGRID32",
                           "Erro ao registrar RegGAUGE32", "Erro ao registrar RegMSWINSCK"}));

    const QString sistemaPasso = QStringLiteral("Copiando arquivos de sistema ");
    const QString app = QStringLiteral("Copiando Banco de Dados");
    QList<std::pair<int, QString>> expected = {
        {0, QStringLiteral("Criando diretórios")},
        {0, sistemaPasso},
        {0, sistemaPasso},
        {1, app},
        {1, app},
        {1, app},
        {2, QStringLiteral("Copiando Dao350.dll")},
        {2, QStringLiteral("Copiando arquivos do Qt ") + QStringLiteral(QT_VERSION_STR)}};
    for (const char* control : {"Comdlg32", "Graph32", "Mscomct2", "Mscomctl", "Tabctl32", "Tdbgs32",
                                "Threed32", "Grid32", "Gauge32", "Mswinsck"})
        expected.append({95, QStringLiteral("Registrando %1.ocx").arg(QLatin1String(control))});
    expected.append({97, QStringLiteral("Configurando a data do sistema")});
    expected.append({98, QStringLiteral("Criando Icones")});
    expected.append({99, QStringLiteral("Registrando Crystl32.ocx")});
    expected.append({100, QStringLiteral("Instalação realizada com sucesso")});
    EXPECT_EQ(tela.passos, expected);
    EXPECT_EQ(tela.eventos, 6) << "once per copied entry";
    EXPECT_EQ(tela.bipes, 1);
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

TEST_F(Sequencia, AnInstallationOverAnotherReplacesTheProgramButKeepsTheWorkingDatabases)
{
    teste::escreveArquivo(destino + QStringLiteral("/ZEV7KQ"), "programa antigo");
    teste::escreveArquivo(destino + QStringLiteral("/LOGON32.MDB"), "meu logon");
    teste::escreveArquivo(destino + QStringLiteral("/dados32.mdb"), "meus dados");
    teste::escreveArquivo(midia + QStringLiteral("/App/Extra.MdB"), "never copied by the loop");
    instala();
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/ZEV7KQ")), "novo ZEV7KQ");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/LOGON32.MDB")), "meu logon");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/dados32.mdb")), "meus dados");
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/DADOS32.MDB"))) << "names compare without case";
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/Extra.MdB")));
    EXPECT_EQ(tela.passos.count({1, QStringLiteral("Copiando Banco de Dados")}), 3)
        << ".MDB entries are not counted";
}

TEST_F(Sequencia, SystemFilesAreReplacedOnlyWhenMissingOrOlder)
{
    const QString nova = QStringLiteral(ZEV_VERSAO_NOVA);
    const auto instalado = [&](const char* name) { return sistema + u'/' + QLatin1String(name); };
    for (const char* name : {"igual", "antigo", "sem-versao"})
        ASSERT_TRUE(QFile::copy(nova, midia + QStringLiteral("/WinSys/") + QLatin1String(name)));
    teste::escreveArquivo(midia + QStringLiteral("/WinSys/LIBX.TXT"), "medium, no version");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_MODULO_TESTE), midia + QStringLiteral("/WinSys/TESTE.DLL")));

    ASSERT_TRUE(QFile::copy(nova, instalado("igual")));
    QFile same(instalado("igual"));
    ASSERT_TRUE(same.open(QIODevice::Append));
    same.write("KEEP");
    same.close();
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_VERSAO_ANTIGA), instalado("antigo")));
    teste::escreveArquivo(instalado("sem-versao"), "installed, no version");
    teste::escreveArquivo(instalado("libx.txt"), "installed, no version either");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_MODULO_TESTE), instalado("teste.dll")));
    ASSERT_EQ(VersaoDoArquivo(instalado("antigo")), QStringLiteral("1.9.0.0"));

    instala();
    EXPECT_TRUE(teste::leArquivo(instalado("igual")).endsWith("KEEP")) << "same version stays";
    EXPECT_EQ(teste::leArquivo(instalado("antigo")), teste::leArquivo(nova));
    EXPECT_EQ(teste::leArquivo(instalado("sem-versao")), teste::leArquivo(nova))
        << "a versioned file replaces a version-less one";
    EXPECT_EQ(teste::leArquivo(instalado("libx.txt")), "installed, no version either")
        << "neither has a version";
    EXPECT_FALSE(QFileInfo::exists(instalado("LIBX.TXT"))) << "names compare without case";
    // The library installed under another case stays (no versions) and is still registered.
    EXPECT_FALSE(QFileInfo::exists(instalado("TESTE.DLL")));
    EXPECT_EQ(teste::leArquivo(dir.filePath(QStringLiteral("marca"))), "carregado\n");
}

TEST_F(Sequencia, ThePercentFollowsTheCopiedFilesPastTheBar)
{
    QDir(midia + QStringLiteral("/App")).removeRecursively();
    for (int i = 1; i <= 303; ++i)
        teste::escreveArquivo(midia + QStringLiteral("/App/f%1").arg(i, 3, 10, QLatin1Char('0')), "x");
    // WinSys holds one file: the App entries are files 2 to 304.
    QDir(midia + QStringLiteral("/WinSys")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(midia + QStringLiteral("/WinSys")));
    instala();
    QList<int> percents;
    for (const auto& [percent, step] : tela.passos) {
        if (step == QStringLiteral("Copiando Banco de Dados"))
            percents.append(percent);
    }
    ASSERT_EQ(percents.size(), 303);
    EXPECT_EQ(percents[142], 48);
    EXPECT_EQ(percents[285], 95);
    EXPECT_EQ(percents[287], 96);
    EXPECT_EQ(percents[302], 101);
    EXPECT_TRUE(std::is_sorted(percents.cbegin(), percents.cend()));
    EXPECT_TRUE(QFileInfo::exists(destino + QStringLiteral("/f303")));
}

TEST_F(Sequencia, AFileThatCannotBeReplacedIsParkedForTheRestart)
{
    // A non-empty folder where the run-time file goes: neither a delete nor a copy can replace it.
    teste::escreveArquivo(sistema + u'/' + kQtCore + QStringLiteral("/em-uso"), "busy");
    ASSERT_TRUE(RegistroSistema().criaChave(kHklm, kRunOnce));
    teste::escreveArquivo(raiz + QStringLiteral("/Autoexec.bat"), "@ECHO OFF\r\nPATH C:\\DOS\r\n");

    const ResultadoInstalacao result = instala();
    EXPECT_TRUE(result.ReiniciarWindows);
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/Backup/") + kQtCore), "qt core");
    EXPECT_EQ(runOnce(), u'"' + destino + QStringLiteral("/Reinicia\"")) << "a path with a blank is quoted";
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/Autoback.zev")), "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    const QString installed = sistema + u'/' + kQtCore;
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/Autoexec.bat")),
              (QStringLiteral("Del ") + installed + QStringLiteral("\r\nCopy \"") + destino +
               QStringLiteral("/Backup/") + kQtCore + QStringLiteral("\" ") + installed +
               QStringLiteral("\r\ncls\r\n"))
                  .toUtf8());
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/AutoExec.bat")))
        << "the same file, whatever its case";
    EXPECT_TRUE(pedeIniciado());
    EXPECT_EQ(tela.passos.last().first, 100);
}

TEST_F(Sequencia, ASavedBootFileLeavesTheBatchAloneAndAMissingRunOnceKeyIsNotCreated)
{
    teste::escreveArquivo(sistema + u'/' + kQtCore + QStringLiteral("/em-uso"), "busy");
    teste::escreveArquivo(raiz + QStringLiteral("/AUTOBACK.ZEV"), "saved earlier");
    teste::escreveArquivo(raiz + QStringLiteral("/Autoexec.bat"), "mine");

    EXPECT_TRUE(instala().ReiniciarWindows);
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/Autoexec.bat")), "mine");
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/AUTOBACK.ZEV")), "saved earlier");
    EXPECT_FALSE(RegistroSistema().chaveExiste(kHklm, kRunOnce));
    EXPECT_TRUE(pedeIniciado());
}

TEST_F(Sequencia, ABootFileThatCannotBeSavedIsNotRewritten)
{
    teste::escreveArquivo(sistema + u'/' + kQtCore + QStringLiteral("/em-uso"), "busy");
    // A boot "file" that cannot be copied to Autoback.zev.
    teste::escreveArquivo(raiz + QStringLiteral("/Autoexec.bat/conteudo"), "mine");

    EXPECT_TRUE(instala().ReiniciarWindows);
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/Autoback.zev")));
    EXPECT_EQ(QDir(raiz).entryList({QStringLiteral("autoexec.bat")}, QDir::AllEntries),
              QStringList{QStringLiteral("Autoexec.bat")})
        << "no second boot file written beside it";
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/Autoexec.bat/conteudo")), "mine");
    EXPECT_TRUE(pedeIniciado());
}

TEST_F(Sequencia, AFailedReportControlParksTheCRunTimeAndAFailedDateIsTold)
{
    // A damaged print support library in the system folder: the report control does not load.
    teste::escreveArquivo(sistema + QStringLiteral("/libQt6PrintSupport.so.6"), "damaged");
    teste::escreveArquivo(midia + QStringLiteral("/WinSys/msvcrt.dll"), "c run time");
    // A registry store that does not parse cannot take the short date.
    teste::escreveArquivo(arquivoRegistro(), "not a registry store\n");

    EXPECT_TRUE(instala().ReiniciarWindows);
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/Backup/MSVCRT.DLL")), "c run time");
    EXPECT_EQ(tela.mensagens, QStringList{QStringLiteral("Erro na definição da data.")});
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/AutoExec.bat")),
              (QStringLiteral("Del ") + sistema + QStringLiteral("/MSVCRT.DLL\r\nCopy \"") + destino +
               QStringLiteral("/Backup/MSVCRT.DLL\" ") + sistema + QStringLiteral("/MSVCRT.DLL\r\ncls\r\n"))
                  .toUtf8())
        << "no Autoexec.bat to save: written new";
    EXPECT_FALSE(QFileInfo::exists(raiz + QStringLiteral("/Autoback.zev")));
    EXPECT_TRUE(pedeIniciado());
}

TEST_F(Sequencia, TheNoRestartPathRemovesOnlyAnEmptyBackupFolder)
{
    ASSERT_TRUE(QDir().mkpath(destino + QStringLiteral("/Backup")));
    RemovePastaBackup(destino);
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/Backup")));
    teste::escreveArquivo(destino + QStringLiteral("/Backup/guardado"), "x");
    RemovePastaBackup(destino);
    EXPECT_TRUE(QFileInfo::exists(destino + QStringLiteral("/Backup/guardado")));
}

}  // namespace
}  // namespace zev
