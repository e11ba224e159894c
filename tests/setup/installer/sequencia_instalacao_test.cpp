// The install sequence over a medium in a temporary folder, with the system root, the home folder and
// the XDG folders pointed at temporary folders: the version rule, the percent of copied files, a fresh
// installation, an installation over an existing one, and installations that fail (a file that cannot
// be replaced, a destination that fills up or cannot be made, a shortcut, the report control, the short
// date): each says what failed, keeps what was in place and never asks for a restart.
#include "common/AmbienteTeste.h"
#include "common/ProcessosFilhos.h"
#include "platform/core/Arquivos.h"
#include "platform/core/RaizesSistema.h"
#include "platform/core/RegistroSistema.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/installer/SequenciaInstalacao.h"
#include "setup/midia/ProgramasMidia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The folder whose next replacement stops the child process of mataAntesDeRenomearEm.
QString g_pastaDaParada;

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
    // An installation in a child process, stopped right before it renames a file into pasta, then
    // killed there.
    void mataAntesDeRenomearEm(const QString& pasta)
    {
        g_pastaDaParada = pasta;
        teste::FilhoParadoAntesDeRenomear filho([&] {
            teste::defineGanchoAntesDeRenomear([](const QString& temporario) {
                if (QFileInfo(temporario).absolutePath() == g_pastaDaParada)
                    ::raise(SIGSTOP);
            });
            (void)instala();
        });
        ASSERT_TRUE(filho.parado());
        ASSERT_TRUE(filho.mata());
    }
    bool pedeIniciado() const { return QFile::exists(midia + QStringLiteral("/Pede.iniciado")); }
    QString grupo() const { return dir.filePath(QStringLiteral("home/.local/share/applications/ZEV 7KQ")); }
    QString atalhoDesktop() const { return dir.filePath(QStringLiteral("home/Desktop/ZEV 7KQ.desktop")); }

    // What an installation that failed must not have done: speak of success, ask for a restart in any
    // way, or write shortcuts to an installation that is not whole.
    void esperaNaoConcluida(const ResultadoInstalacao& result)
    {
        EXPECT_FALSE(result.concluida());
        EXPECT_EQ(tela.passos.last().second, kPassoNaoConcluida);
        for (const auto& [percent, step] : tela.passos)
            EXPECT_NE(step, QStringLiteral("Instalação realizada com sucesso"));
        EXPECT_EQ(tela.bipes, 0);
        EXPECT_FALSE(pedeIniciado());
        EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/Backup")));
        EXPECT_FALSE(RegistroSistema().leValor(kHklm, kRunOnce, QStringLiteral("ZEV7kq")));
        EXPECT_EQ(QDir(raiz).entryList({QStringLiteral("autoback.zev")}, QDir::AllEntries), QStringList());
        // No partial copy is left anywhere.
        for (const QString& folder : {destino, sistema})
            EXPECT_EQ(
                QDir(folder).entryList({QStringLiteral(".zev7kq-tmp-*")}, QDir::AllEntries | QDir::Hidden),
                QStringList());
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
    // A sub-folder of the medium is counted but is no file to copy.
    ASSERT_TRUE(QDir().mkpath(midia + QStringLiteral("/App/Sub")));
    const ResultadoInstalacao result = instala(destino + u'/');
    EXPECT_EQ(result.destino, destino) << "one trailing separator dropped";
    EXPECT_TRUE(result.concluida());
    EXPECT_EQ(result.falhas, QList<FalhaInstalacao>());
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/Sub")));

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
    EXPECT_FALSE(RegistroSistema().chaveExiste(kHklm, kRunOnce));
    // This platform keeps no removal entry: the registry store names neither the destination nor a removal.
    const QByteArray registro = teste::leArquivo(arquivoRegistro());
    EXPECT_FALSE(registro.contains(destino.toUtf8())) << registro.toStdString();
    EXPECT_FALSE(registro.toLower().contains("uninstall")) << registro.toStdString();
    EXPECT_FALSE(pedeIniciado());

    // Three shortcuts in the group, one on the desktop, to the installed files; every entry written
    // passes desktop-file-validate.
    EXPECT_EQ(QDir(grupo()).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name),
              QStringList({"Desinstalar o ZEV 7KQ.desktop", "Leia Me.desktop", "ZEV 7KQ.desktop"}));
    EXPECT_TRUE(teste::leArquivo(grupo() + QStringLiteral("/Leia Me.desktop"))
                    .contains(QUrl::fromLocalFile(destino + QStringLiteral("/LeiaMe.txt")).toEncoded()));
    EXPECT_TRUE(teste::leArquivo(atalhoDesktop())
                    .contains(QUrl::fromLocalFile(destino + QStringLiteral("/ZEV7KQ")).toEncoded()));
    const QString directory =
        dir.filePath(QStringLiteral("home/.local/share/desktop-directories/zev-7kq.directory"));
    for (const QString& entry :
         QStringList{grupo() + QStringLiteral("/Desinstalar o ZEV 7KQ.desktop"),
                     grupo() + QStringLiteral("/Leia Me.desktop"),
                     grupo() + QStringLiteral("/ZEV 7KQ.desktop"), atalhoDesktop(), directory})
        EXPECT_EQ(teste::queixasDesktopFileValidate(entry), "") << entry.toStdString();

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
        {2, app},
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
    EXPECT_EQ(tela.eventos, 7) << "once per copied entry";
    EXPECT_EQ(tela.bipes, 1);
    EXPECT_TRUE(tela.mensagens.isEmpty());
}

// Killed right before it puts a shortcut's file in place, an installation leaves one leftover in that
// folder (the desktop, the menu's folders) and nothing else there; the next installation removes it.
TEST_F(Sequencia, KilledBeforeAShortcutsRenameLeavesOnlyALeftoverTheNextRunRemoves)
{
    const QStringList pastas = {
        dir.filePath(QStringLiteral("home/Desktop")),
        grupo(),
        dir.filePath(QStringLiteral("home/.local/share/desktop-directories")),
        dir.filePath(QStringLiteral("home/.config/menus/applications-merged")),
    };
    const QStringList sobra = {QStringLiteral(".zev7kq-tmp-*")};
    for (const QString& pasta : pastas) {
        SCOPED_TRACE(pasta.toStdString());
        ASSERT_NO_FATAL_FAILURE(mataAntesDeRenomearEm(pasta));
        EXPECT_EQ(QDir(pasta).entryList(sobra, QDir::Files | QDir::Hidden).size(), 1);

        EXPECT_TRUE(instala().concluida());
        for (const QString& folder : pastas)
            EXPECT_EQ(QDir(folder).entryList(sobra, QDir::Files | QDir::Hidden), QStringList());
    }
}

// Killed right before a rename in any folder the installer writes (the destination, the system and DAO
// folders, the registry store's folder), an installation leaves one leftover there; the next run's
// start removes it, and every other leftover of those folders, before it installs anything.
TEST_F(Sequencia, AfterAKilledRunTheNextStartLeavesNoLeftoverInAnyFolderItWrites)
{
    const QString dao = QFileInfo(valores.CaminhoDAO).absolutePath();
    const QString registro = QFileInfo(arquivoRegistro()).absolutePath();
    const QStringList pastas = {destino, sistema, dao, registro};
    const QStringList sobra = {QStringLiteral(".zev7kq-tmp-*")};
    for (const QString& pasta : pastas) {
        SCOPED_TRACE(pasta.toStdString());
        ASSERT_NO_FATAL_FAILURE(mataAntesDeRenomearEm(pasta));
        EXPECT_EQ(QDir(pasta).entryList(sobra, QDir::Files | QDir::Hidden).size(), 1);
        // A leftover of an earlier run in each of the others too.
        for (const QString& outra : pastas)
            if (outra != pasta)
                teste::escreveArquivo(outra + QStringLiteral("/.zev7kq-tmp-Antiga"), "cortado");

        // The installer's start, before the user chooses to install or to leave.
        removeSobrasInstalacao(destino, valores);
        for (const QString& folder : pastas)
            EXPECT_EQ(QDir(folder).entryList(sobra, QDir::Files | QDir::Hidden), QStringList())
                << folder.toStdString();
    }
    EXPECT_TRUE(instala().concluida());
}

TEST_F(Sequencia, AnInstallationOverAnotherReplacesTheProgramButKeepsTheWorkingDatabases)
{
    teste::escreveArquivo(destino + QStringLiteral("/ZEV7KQ"), "programa antigo");
    teste::escreveArquivo(destino + QStringLiteral("/LOGON32.MDB"), "meu logon");
    teste::escreveArquivo(destino + QStringLiteral("/dados32.mdb"), "meus dados");
    teste::escreveArquivo(midia + QStringLiteral("/App/Extra.MdB"), "never copied by the loop");
    // What an installation cut short left behind is removed.
    teste::escreveArquivo(destino + QStringLiteral("/.zev7kq-tmp-a8Xq2Z"), "partial");
    EXPECT_TRUE(instala().concluida());
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/ZEV7KQ")), "novo ZEV7KQ");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/LOGON32.MDB")), "meu logon");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/dados32.mdb")), "meus dados");
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/DADOS32.MDB"))) << "names compare without case";
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/Extra.MdB")));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/.zev7kq-tmp-a8Xq2Z")));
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

// Qt's plugins go from the medium's RunTime/plugins/ to the same category folders under the system
// folder's plugins/, by the rule of the libraries, in folders no one else may write even under umask
// 000; the qt.conf beside the programs sends them there.
TEST_F(Sequencia, QtPluginsGoToTheirCategoryFoldersAndTheProgramsQtConfNamesThem)
{
    const QString nova = QStringLiteral(ZEV_VERSAO_NOVA);
    const QString plugins = midia + QStringLiteral("/RunTime/plugins");
    const QString placed = sistema + QStringLiteral("/plugins");
    for (const char* path : {"platforms/libqxcb.so", "imageformats/libqjpeg.so", "imageformats/libqico.so"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(plugins + u'/' + QLatin1String(path)).path()));
        ASSERT_TRUE(QFile::copy(nova, plugins + u'/' + QLatin1String(path)));
    }
    ASSERT_TRUE(QDir().mkpath(placed + QStringLiteral("/imageformats")));
    ASSERT_TRUE(QFile::copy(nova, placed + QStringLiteral("/imageformats/libqjpeg.so")));
    QFile same(placed + QStringLiteral("/imageformats/libqjpeg.so"));
    ASSERT_TRUE(same.open(QIODevice::Append));
    same.write("KEEP");
    same.close();
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZEV_VERSAO_ANTIGA), placed + QStringLiteral("/imageformats/libqico.so")));

    const mode_t umaskAnterior = ::umask(0);
    const ResultadoInstalacao result = instala();
    ::umask(umaskAnterior);
    EXPECT_TRUE(result.concluida());
    EXPECT_EQ(teste::leArquivo(placed + QStringLiteral("/platforms/libqxcb.so")), teste::leArquivo(nova));
    EXPECT_TRUE(teste::leArquivo(placed + QStringLiteral("/imageformats/libqjpeg.so")).endsWith("KEEP"))
        << "same version stays";
    EXPECT_EQ(teste::leArquivo(placed + QStringLiteral("/imageformats/libqico.so")), teste::leArquivo(nova))
        << "an older one is replaced";
    EXPECT_FALSE(QFileInfo::exists(sistema + QStringLiteral("/libqxcb.so"))) << "not beside the libraries";
    for (const QString& folder : {placed, placed + QStringLiteral("/platforms")}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << folder.toStdString();
    }
    // Every plugin was counted as a copied file.
    int qt = 0;
    for (const auto& [percent, step] : tela.passos)
        qt += step.startsWith(QStringLiteral("Copiando arquivos do Qt")) ? 1 : 0;
    EXPECT_EQ(qt, 4);

    const QString conf = destino + QStringLiteral("/qt.conf");
    EXPECT_EQ(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Paths/Plugins")).toString(),
              pastaPluginsInstalados(sistema));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(conf).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    // A qt.conf that cannot be written is a failure like a copy's.
    ASSERT_TRUE(QFile::remove(conf));
    teste::escreveArquivo(conf + QStringLiteral("/x"), "pasta");
    tela = Tela();
    const ResultadoInstalacao blocked = instala();
    esperaNaoConcluida(blocked);
    EXPECT_EQ(blocked.falhas,
              (QList<FalhaInstalacao>{{QStringLiteral("qt.conf"), destino,
                                       QStringLiteral("há uma pasta com esse nome no lugar")}}));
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

// Files may grow to `bytes` at most while it lives: a write past that fails (EFBIG) as on a disk that
// fills up, within this process only.
class LimiteDeArquivo {
  public:
    explicit LimiteDeArquivo(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_anterior;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

  private:
    rlimit m_anterior{};
    void (*m_sinal)(int) = SIG_DFL;
};

TEST_F(Sequencia, AFileThatCannotBeReplacedIsAFailureNamedWithoutARestart)
{
    // A non-empty folder where the run-time file goes: nothing can put the file in its place.
    teste::escreveArquivo(sistema + u'/' + kQtCore + QStringLiteral("/em-uso"), "busy");
    teste::escreveArquivo(raiz + QStringLiteral("/Autoexec.bat"), "@ECHO OFF\r\n");
    ASSERT_TRUE(RegistroSistema().criaChave(kHklm, kRunOnce));

    const ResultadoInstalacao result = instala();
    esperaNaoConcluida(result);
    EXPECT_EQ(result.falhas, (QList<FalhaInstalacao>{
                                 {kQtCore, sistema, QStringLiteral("há uma pasta com esse nome no lugar")}}));
    EXPECT_EQ(teste::leArquivo(sistema + u'/' + kQtCore + QStringLiteral("/em-uso")), "busy");
    EXPECT_EQ(teste::leArquivo(raiz + QStringLiteral("/Autoexec.bat")), "@ECHO OFF\r\n");
    // The other files are in place, but nothing points at an installation that is not whole.
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/ZEV7KQ")), "novo ZEV7KQ");
    EXPECT_FALSE(QFileInfo::exists(grupo()));
    EXPECT_FALSE(QFileInfo::exists(atalhoDesktop()));
    EXPECT_FALSE(RegistroSistema().leValor(QStringLiteral("HKEY_CURRENT_USER"),
                                           QStringLiteral("Control Panel\\International"),
                                           QStringLiteral("sShortDate")));

    // Once the cause is gone, the next installation completes.
    ASSERT_TRUE(QDir(sistema + u'/' + kQtCore).removeRecursively());
    tela = Tela();
    EXPECT_TRUE(instala().concluida());
    EXPECT_EQ(teste::leArquivo(sistema + u'/' + kQtCore), "qt core");
    EXPECT_TRUE(QFileInfo::exists(atalhoDesktop()));
    EXPECT_EQ(tela.passos.last().second, QStringLiteral("Instalação realizada com sucesso"));
}

TEST_F(Sequencia, ADestinationThatFillsUpKeepsWhatWasThereAndNamesWhatFailed)
{
    // An installation over another, with a program file bigger than what still fits.
    teste::escreveArquivo(midia + QStringLiteral("/App/ZEV7KQ"), QByteArray(256 * 1024, 'p'));
    teste::escreveArquivo(destino + QStringLiteral("/ZEV7KQ"), "programa antigo");
    teste::escreveArquivo(destino + QStringLiteral("/LOGON32.MDB"), "meu logon");
    teste::escreveArquivo(destino + QStringLiteral("/DADOS32.MDB"), "meus dados");

    ResultadoInstalacao result;
    {
        const LimiteDeArquivo limite(64 * 1024);
        result = instala();
    }
    esperaNaoConcluida(result);
    ASSERT_EQ(result.falhas.size(), 1);
    EXPECT_EQ(result.falhas[0].item, QStringLiteral("ZEV7KQ"));
    EXPECT_EQ(result.falhas[0].pasta, destino);
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/ZEV7KQ")), "programa antigo");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/LOGON32.MDB")), "meu logon");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/DADOS32.MDB")), "meus dados");
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/Desinstalador")), "novo Desinstalador")
        << "what fits is copied";
    EXPECT_TRUE(textoInstalacaoNaoConcluida(result).contains(QStringLiteral("ZEV7KQ")));

    tela = Tela();
    EXPECT_TRUE(instala().concluida());
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/ZEV7KQ")), QByteArray(256 * 1024, 'p'));
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/DADOS32.MDB")), "meus dados");
}

TEST_F(Sequencia, AnUnreadableDatabaseOfTheUserIsNeverReplaced)
{
    // A working database that cannot be opened (or a folder of its name) is still the user's.
    teste::escreveArquivo(destino + QStringLiteral("/Logon32.mdb"), "meu logon");
    ASSERT_TRUE(QFile::setPermissions(destino + QStringLiteral("/Logon32.mdb"), {}));
    ASSERT_TRUE(QDir().mkpath(destino + QStringLiteral("/DADOS32.MDB")));
    EXPECT_TRUE(instala().concluida());
    ASSERT_TRUE(QFile::setPermissions(destino + QStringLiteral("/Logon32.mdb"), QFile::ReadOwner));
    EXPECT_EQ(teste::leArquivo(destino + QStringLiteral("/Logon32.mdb")), "meu logon");
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/LOGON32.MDB")));
    EXPECT_TRUE(QFileInfo(destino + QStringLiteral("/DADOS32.MDB")).isDir());
}

TEST_F(Sequencia, ADestinationThatCannotBeMadeStopsBeforeAnyCopy)
{
    const struct {
        const char* caso;
        QString destino;
        QString pasta;
        QString motivo;
    } casos[] = {
        {"under a file", dir.filePath(QStringLiteral("arquivo/Zev7kq")),
         dir.filePath(QStringLiteral("arquivo")), QStringLiteral("a pasta não existe")},
        {"a file itself", dir.filePath(QStringLiteral("arquivo")), dir.path(),
         QStringLiteral("há um arquivo com esse nome no lugar da pasta")},
    };
    teste::escreveArquivo(dir.filePath(QStringLiteral("arquivo")), "meu");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        tela = Tela();
        const ResultadoInstalacao result = instala(c.destino);
        EXPECT_EQ(result.falhas,
                  (QList<FalhaInstalacao>{{QFileInfo(c.destino).fileName(), c.pasta, c.motivo}}));
        EXPECT_EQ(tela.passos.last().second, kPassoNaoConcluida);
        EXPECT_EQ(tela.eventos, 0) << "no copy";
        EXPECT_EQ(teste::leArquivo(dir.filePath(QStringLiteral("arquivo"))), "meu");
        EXPECT_FALSE(pedeIniciado());
    }
    EXPECT_FALSE(QFileInfo::exists(sistema + u'/' + kQtCore));
}

TEST_F(Sequencia, AShortcutTheReportControlAndTheShortDateThatFailAreNamed)
{
    // A file where the desktop folder should be: the desktop shortcut cannot be written.
    teste::escreveArquivo(dir.filePath(QStringLiteral("home/Desktop")), "not a folder");
    // A damaged print support library in the system folder: the report control does not load.
    teste::escreveArquivo(sistema + QStringLiteral("/libQt6PrintSupport.so.6"), "damaged");
    teste::escreveArquivo(midia + QStringLiteral("/WinSys/msvcrt.dll"), "not a library");
    // A registry store that does not parse cannot take the short date.
    teste::escreveArquivo(arquivoRegistro(), "not a registry store\n");

    const ResultadoInstalacao result = instala();
    esperaNaoConcluida(result);
    EXPECT_EQ(result.falhas, (QList<FalhaInstalacao>{
                                 {QStringLiteral("msvcrt.dll"), sistema,
                                  QStringLiteral("a biblioteca não pôde ser carregada")},
                             }));
    EXPECT_TRUE(tela.mensagens.isEmpty()) << "the sequence stopped after the copies";

    // Without the library the copies complete, and the three failures after them are all named.
    ASSERT_TRUE(QFile::remove(midia + QStringLiteral("/WinSys/msvcrt.dll")));
    tela = Tela();
    const ResultadoInstalacao again = instala();
    esperaNaoConcluida(again);
    EXPECT_EQ(again.falhas, (QList<FalhaInstalacao>{
                                {QStringLiteral("formato de data dd/MM/yyyy"), QString(),
                                 QStringLiteral("não foi possível gravar a configuração regional")},
                                {QStringLiteral("ZEV 7KQ"), QString(),
                                 QStringLiteral("não foi possível gravar o atalho na área de trabalho")},
                                {QStringLiteral("Crystl32.ocx (impressão de relatórios)"), QString(),
                                 QStringLiteral("a biblioteca de impressão não pôde ser carregada")},
                            }));
    EXPECT_EQ(tela.mensagens, QStringList{QStringLiteral("Erro na definição da data.")});
    EXPECT_TRUE(QFileInfo::exists(grupo() + QStringLiteral("/ZEV 7KQ.desktop"))) << "the others are written";
    EXPECT_EQ(teste::leArquivo(dir.filePath(QStringLiteral("home/Desktop"))), "not a folder");
}

mode_t modo(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// Every entry below root with its mode and, for a file, its bytes: what "nothing changed" compares.
QStringList estado(const QString& root)
{
    QStringList lines;
    for (const QString& entry : teste::arvore(root)) {
        const QString path = root + u'/' + entry;
        QString line = entry + QStringLiteral(" %1").arg(modo(path), 0, 8);
        if (QFileInfo(path).isSymLink())
            line += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        else if (QFileInfo(path).isFile())
            line += u' ' + QString::fromLatin1(teste::leArquivo(path).toHex());
        lines.append(line);
    }
    return lines;
}

// A medium whose files all read as rwxrwxrwx, one of them set-id (a stick mounted without a mask):
// what is installed takes the installation's modes under any umask (programs and libraries 0755, data
// 0644, less the umask), and no folder made for it is writable by group or others.
TEST_F(Sequencia, ModesAreTheInstallationsWhateverTheMediumAndTheUmask)
{
    const QByteArray elf = QByteArray("\x7f"
                                      "ELF",
                                      4) +
                           "programa";
    teste::escreveArquivo(midia + QStringLiteral("/App/ZEV7KQ"), elf);
    teste::escreveArquivo(midia + QStringLiteral("/RunTime/") + kQtCore, elf);
    teste::escreveArquivo(midia + QStringLiteral("/Shared/libsqlite3.so.0.8.6"), elf);
    for (const QString& entry : teste::arvore(midia))
        ASSERT_EQ(::chmod(QFile::encodeName(midia + u'/' + entry).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(midia + QStringLiteral("/App/ZEV7KQ")).constData(), 06777), 0);

    const QString dao = PastaDoWindows() + QStringLiteral("/MSAPPS");
    const struct {
        mode_t mascara;
        mode_t programa;
        mode_t dados;
    } casos[] = {{000, 0755, 0644}, {077, 0700, 0600}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mascara);
        // Each umask installs afresh.
        for (const QString& folder : {destino, dao, dir.filePath(QStringLiteral("home"))})
            ASSERT_TRUE(QDir(folder).removeRecursively());
        for (const QString& name : QDir(sistema).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(sistema + u'/' + name));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
        tela = Tela();

        const mode_t previous = ::umask(c.mascara);
        const ResultadoInstalacao result = instala();
        ::umask(previous);
        ASSERT_TRUE(result.concluida()) << textoInstalacaoNaoConcluida(result).toStdString();

        const QString pastaDAO = dao + QStringLiteral("/DAO");
        const QString programa = grupo() + QStringLiteral("/ZEV 7KQ.desktop");
        for (const QString& path :
             {destino + QStringLiteral("/ZEV7KQ"), sistema + u'/' + kQtCore,
              pastaDAO + QStringLiteral("/libsqlite3.so.0.8.6"), programa, atalhoDesktop()})
            EXPECT_EQ(modo(path), c.programa) << path.toStdString() << " " << std::oct << modo(path);
        for (const QString& path :
             {destino + QStringLiteral("/LeiaMe.txt"), destino + QStringLiteral("/LOGON32.MDB"),
              destino + QStringLiteral("/DADOS32.MDB"), sistema + QStringLiteral("/libstdc++.so.6.0.30"),
              dir.filePath(QStringLiteral("home/.local/share/desktop-directories/zev-7kq.directory"))})
            EXPECT_EQ(modo(path), c.dados) << path.toStdString() << " " << std::oct << modo(path);
        for (const QString& folder :
             {destino, dao, pastaDAO, grupo(), dir.filePath(QStringLiteral("home/Desktop"))})
            EXPECT_EQ(modo(folder), c.programa) << folder.toStdString() << " " << std::oct << modo(folder);
        EXPECT_EQ(modo(arquivoRegistro()) & 022, mode_t(0)) << std::oct << modo(arquivoRegistro());
    }
}

// Before anything changes, a folder the installation would write in that another user could change
// (it, or a folder above it) refuses the installation, named in the message; nothing is written.
TEST_F(Sequencia, AFolderAnotherUserCouldChangeRefusesTheInstallationBeforeAnyChange)
{
    const QString acima = dir.filePath(QStringLiteral("Meus Programas"));
    const QString dao = PastaDoWindows() + QStringLiteral("/MSAPPS/DAO");
    const QString menu = dir.filePath(QStringLiteral("home/.local/share/applications"));
    const QString gravam = kPastaGravavelPorOutros;
    const struct {
        const char* caso;
        QString pasta;
        mode_t modoDaPasta;
        FalhaInstalacao esperada;
    } casos[] = {
        {"the destination", destino, 0777, {QStringLiteral("pasta de destino"), destino, gravam}},
        {"a folder above the destination", acima, 0777, {QStringLiteral("pasta de destino"), acima, gravam}},
        {"the system folder", sistema, 0775, {QStringLiteral("pasta do sistema"), sistema, gravam}},
        {"the DAO folder", dao, 0757, {QStringLiteral("pasta do DAO"), dao, gravam}},
        {"the menu", menu, 0777, {QStringLiteral("pasta dos atalhos"), menu, gravam}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(QDir().mkpath(c.pasta));
        const mode_t antes = modo(c.pasta);
        ASSERT_EQ(::chmod(QFile::encodeName(c.pasta).constData(), c.modoDaPasta), 0);
        const QStringList inicio = estado(dir.path());
        tela = Tela();

        const ResultadoInstalacao result = instala();
        esperaNaoConcluida(result);
        EXPECT_EQ(result.falhas, QList<FalhaInstalacao>{c.esperada});
        EXPECT_EQ(tela.eventos, 0) << "no copy";
        EXPECT_EQ(estado(dir.path()), inicio);
        const QString texto = textoInstalacaoNaoConcluida(result);
        EXPECT_TRUE(texto.contains(c.pasta)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("chmod go-w"))) << texto.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(c.pasta).constData(), antes), 0);
    }
    EXPECT_TRUE(instala().concluida()) << "once the folders are the user's alone";
}

// A destination made earlier by another user, open to all: refused, and nothing changes in it or
// anywhere else.
TEST_F(Sequencia, ADestinationOfAnotherUserRefusesTheInstallationBeforeAnyChange)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder of another user needs root to make; not checked here";
    ASSERT_TRUE(QDir().mkpath(destino));
    ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(destino).constData(), 65534, 65534), 0);
    const QStringList inicio = estado(dir.path());

    const ResultadoInstalacao result = instala();
    esperaNaoConcluida(result);
    EXPECT_EQ(result.falhas,
              (QList<FalhaInstalacao>{{QStringLiteral("pasta de destino"), destino, kPastaDeOutroUsuario}}));
    EXPECT_EQ(estado(dir.path()), inicio);
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A link planted at the name of a menu entry (the read-me's, pointing at the user's ~/.profile, and the
// desktop's) refuses the installation before anything changes: the file it names is never written.
TEST_F(Sequencia, ALinkAtAnEntrysNameRefusesTheInstallationBeforeAnyChange)
{
    const QString perfil = dir.filePath(QStringLiteral("home/.profile"));
    teste::escreveArquivo(perfil, "PATH=$HOME/bin:$PATH\n");
    ASSERT_TRUE(QDir().mkpath(grupo()));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("home/Desktop"))));
    ASSERT_TRUE(QFile::link(perfil, grupo() + QStringLiteral("/Leia Me.desktop")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("home/nada")), atalhoDesktop()));
    const QStringList inicio = estado(dir.path());

    const ResultadoInstalacao result = instala();
    esperaNaoConcluida(result);
    const QString motivo = QStringLiteral("há um link simbólico com esse nome no lugar do atalho");
    EXPECT_EQ(result.falhas,
              (QList<FalhaInstalacao>{{QStringLiteral("Leia Me.desktop"), grupo(), motivo},
                                      {QStringLiteral("ZEV 7KQ.desktop"),
                                       dir.filePath(QStringLiteral("home/Desktop")), motivo}}));
    EXPECT_EQ(estado(dir.path()), inicio);
    EXPECT_EQ(teste::leArquivo(perfil), "PATH=$HOME/bin:$PATH\n");
    EXPECT_EQ(modo(perfil), mode_t(0644));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("home/nada"))));
}

// Controls of the sequence's list that lie in the system folder without the medium having put them
// there are never loaded: their registrations fail as those of any foreign control.
TEST_F(Sequencia, AControlPlantedInTheSystemFolderIsNeverLoaded)
{
    for (const char* name : {"COMDLG32.OCX", "mswinsck.ocx"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEV_MODULO_TESTE), sistema + u'/' + QLatin1String(name)));
    const QByteArray planted = teste::leArquivo(sistema + QStringLiteral("/COMDLG32.OCX"));

    const ResultadoInstalacao result = instala();
    EXPECT_TRUE(result.concluida());
    EXPECT_TRUE(result.registrosFalhos.contains(QStringLiteral("Erro ao registrar RegCOMDLG32")));
    EXPECT_TRUE(result.registrosFalhos.contains(QStringLiteral("Erro ao registrar RegMSWINSCK")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("marca")))) << "a planted control was loaded";
    EXPECT_EQ(teste::leArquivo(sistema + QStringLiteral("/COMDLG32.OCX")), planted);
}

TEST(TextoInstalacaoNaoConcluida, GroupsWhatFailedByFolderAndReasonAndSaysWhatToDo)
{
    ResultadoInstalacao result;
    result.destino = QStringLiteral("/casa/Zev7kq");
    const QString cheio = QStringLiteral("não há espaço livre no disco");
    result.falhas = {{QStringLiteral("ZEV7KQ"), result.destino, cheio},
                     {QStringLiteral("libQt6Core.so.6"), QStringLiteral("/raiz/Windows/System32"),
                      QStringLiteral("o disco é somente leitura")},
                     {QStringLiteral("Update"), result.destino, cheio},
                     {QStringLiteral("ZEV 7KQ"), QString(),
                      QStringLiteral("não foi possível gravar o atalho na área de trabalho")}};
    for (int i = 1; i <= 42; ++i)
        result.falhas.append({QStringLiteral("f%1").arg(i), QStringLiteral("/muitos"), cheio});

    QStringList nomes;  // forty are listed
    for (int i = 1; i <= 40; ++i)
        nomes.append(QStringLiteral("f%1").arg(i));
    const QString expected =
        QStringLiteral("A instalação do ZEV 7KQ não foi concluída.\n"
                       "\n"
                       "Em /casa/Zev7kq (não há espaço livre no disco):\n"
                       "    ZEV7KQ, Update\n"
                       "\n"
                       "Em /raiz/Windows/System32 (o disco é somente leitura):\n"
                       "    libQt6Core.so.6\n"
                       "\n"
                       "Não foi possível gravar o atalho na área de trabalho:\n"
                       "    ZEV 7KQ\n"
                       "\n"
                       "Em /muitos (não há espaço livre no disco):\n"
                       "    ") +
        nomes.join(QStringLiteral(", ")) +
        QStringLiteral(", e mais 2\n"
                       "\n"
                       "Libere espaço no disco, verifique se você tem permissão de gravação ou "
                       "escolha outra pasta de destino, e instale de novo. Os arquivos que não "
                       "puderam ser gravados ficaram como estavam, e LOGON32.MDB e DADOS32.MDB "
                       "já existentes no destino foram mantidos.");
    EXPECT_EQ(textoInstalacaoNaoConcluida(result), expected);
}

}  // namespace
}  // namespace zev
