// The update applier in a temporary folder: the wait, the signature check, the replacement, the
// messages and the restart. The clock is the test's, so the waits pass at once; the restart is
// recorded, not done.
#include "common/AmbienteTeste.h"
#include "common/AssinanteTeste.h"
#include "common/ProcessosFilhos.h"
#include "platform/core/Arquivos.h"
#include "platform/forms/Mensagens.h"
#include "setup/applier/AplicaAtualizacao.h"
#include "setup/applier/Form1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace zev {
namespace {

using teste::leArquivo;

// Writes the file and only then sets its permissions, so an executable or read-only mode never
// blocks the write itself. The ASSERT on open only returns from this helper; the calling test goes
// on and fails at its own checks.
void escreve(const QString& caminho, const QByteArray& conteudo,
             QFileDevice::Permissions permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(conteudo);
    file.close();
    file.setPermissions(permissoes);
}

// The vendor and another signer, made once for the file.
struct Assinantes {
    // Declared before the two signers because members are built in order and both signers are
    // created inside this folder's path.
    QTemporaryDir pasta;
    teste::AssinanteTeste vendedor = teste::criaAssinante(pasta.path(), QStringLiteral("vendedor"));
    teste::AssinanteTeste intruso = teste::criaAssinante(pasta.path(), QStringLiteral("intruso"));
};
// A function-local static, so the signers are made once, on first use, and shared by every test in
// the file.
const Assinantes& assinantes()
{
    static const Assinantes instancia;
    return instancia;
}
// The vendor's SHA-256 fingerprint, passed to substituiExecutavel and Form1 as the signer to
// accept. The "no signer configured" case passes an empty one instead and must be refused.
const QByteArray& pin()
{
    return assinantes().vendedor.impressaoSha256;
}

// The content followed by its signature, as the update downloads it.
QByteArray comAssinatura(const QByteArray& conteudo,
                         const teste::AssinanteTeste& assinante = assinantes().vendedor)
{
    // An empty result means signing failed; flagging it here keeps later failures from hiding the
    // cause.
    const QByteArray result = teste::assinado(conteudo, assinante);
    EXPECT_FALSE(result.isEmpty());
    return result;
}

// The programs the download may hold (see tests/CMakeLists.txt): ZEV7KQ of a later release, of this
// one, of an older one, and the uninstaller.
QByteArray programa(const char* caminho)
{
    // The ELF header check makes sure the build placed a real program at that path, and the path
    // is printed when the check fails.
    const QByteArray result = leArquivo(QString::fromUtf8(caminho));
    EXPECT_TRUE(result.startsWith("\x7f"
                                  "ELF"))
        << caminho;
    return result;
}
const QByteArray& novo()
{
    // Read once and reused, since most signed downloads in the file are built from it.
    static const QByteArray bytes = programa(ZEV_PROGRAMA_NOVO);
    return bytes;
}

// A clock that moves 50 ms at each reading, from the given time of day.
Relogio relogioDe(qint64 inicioMs, qint64* agora)
{
    *agora = inicioMs;
    // Each reading adds 50 ms before returning, so the first reading is inicioMs + 50. agora is
    // captured by pointer and must outlive the clock.
    return [agora] { return *agora += 50; };
}

// Milliseconds since midnight: hora(12, 34, 59) is ((12 × 60 + 34) × 60 + 59) × 1000 = 45299000.
// The 1000LL keeps the product in 64 bits.
constexpr qint64 hora(int h, int m, int s, int ms = 0)
{
    return ((h * 60 + m) * 60 + s) * 1000LL + ms;
}

// The starts sit on a whole second, ten milliseconds before one, half a second in, and at
// midnight, so the wait cannot depend on where in the second or the day it begins. The upper bound
// of 3050 allows one 50 ms tick past three seconds.
TEST(Espera, TwoToThreeSecondsWhateverTheStart)
{
    for (const qint64 inicio :
         {hora(12, 34, 58), hora(12, 34, 59, 990), hora(23, 59, 57, 500), hora(0, 0, 0)}) {
        SCOPED_TRACE(inicio);
        qint64 agora = 0;
        int eventos = 0;
        // The second callable counts the event-processing calls the applier makes while it waits.
        aguardaDoisSegundos(relogioDe(inicio, &agora), [&] { ++eventos; });
        EXPECT_GE(agora - inicio, 2000);
        EXPECT_LE(agora - inicio, 3050);
        EXPECT_GT(eventos, 0);  // the window keeps painting meanwhile
    }
}

// Owner read, write and execute; group and others read and execute.
const QFileDevice::Permissions kExecutavel =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

TEST(SubstituiExecutavel, ReplacesInOneStepAndKeepsTheProgramExecutable)
{
    struct Caso {
        const char* nome;
        const char* download;
        std::optional<const char*> programa;  // the live program's name, if any
        const char* substituido;
    };
    // The third case shows the replacement keeps the live program's own name, Zev7kq, when the
    // download's name differs only in case. With no live program, the result is named ZEV7KQ.
    const Caso casos[] = {
        {"download over the program", "ZEV7KQ.EX_", "ZEV7KQ", "ZEV7KQ"},
        {"no program yet", "ZEV7KQ.EX_", std::nullopt, "ZEV7KQ"},
        {"names of another case", "zev7kq.ex_", "Zev7kq", "Zev7kq"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        escreve(pasta.filePath(caso.download), comAssinatura(novo()));
        if (caso.programa)
            escreve(pasta.filePath(*caso.programa), "antigo", kExecutavel);
        const Resultado<void> resultado = substituiExecutavel(pasta.path(), pin());
        ASSERT_TRUE(resultado.ok()) << resultado.falha().mensagem.toStdString();
        EXPECT_EQ(leArquivo(pasta.filePath(caso.substituido)), novo());
        EXPECT_TRUE(QFile::permissions(pasta.filePath(caso.substituido)) & QFileDevice::ExeOwner);
        // QDir::Hidden also lists dot-files, so this proves the download was consumed and no
        // temporary file was left beside the program.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList({caso.substituido}));
    }
}

TEST(SubstituiExecutavel, FailureLeavesBothFilesAsTheyWere)
{
    QTemporaryDir pasta;
    // In an empty folder, the absence of a download is reported as Ausente, not as a refusal.
    const Resultado<void> semDownload = substituiExecutavel(pasta.path(), pin());
    ASSERT_FALSE(semDownload.ok());
    EXPECT_EQ(semDownload.falha().tipo, TipoFalha::Ausente);

    const QByteArray download = comAssinatura(novo());
    escreve(pasta.filePath(QStringLiteral("ZEV7KQ.EX_")), download);
    // A folder standing at the program's name makes the copy itself fail, so the failure is of the
    // replacement and not a refusal.
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("ZEV7KQ/ocupado")));  // cannot be replaced
    const Resultado<void> resultado = substituiExecutavel(pasta.path(), pin());
    ASSERT_FALSE(resultado.ok());
    // The copy's own failure, its cause kept: a folder stands at the program's name.
    EXPECT_EQ(resultado.falha().tipo, TipoFalha::Substituicao);
    // The errno of the failed step is carried in the failure, here EISDIR from the folder.
    EXPECT_EQ(resultado.falha().erro, EISDIR);
    EXPECT_FALSE(resultado.falha().mensagem.isEmpty());
    EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ.EX_"))), download);
    EXPECT_TRUE(QFileInfo(pasta.filePath(QStringLiteral("ZEV7KQ"))).isDir());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"ZEV7KQ.EX_"}));
}

// Killed right before its rename, the applier leaves the program and the download as they were and
// one leftover beside them, which its next run removes as it starts, whether it then finds a download
// to apply or nothing to do.
TEST(SubstituiExecutavel, KilledBeforeTheRenameLeavesOnlyALeftoverTheNextRunRemoves)
{
    for (const bool comDownload : {true, false}) {
        SCOPED_TRACE(comDownload ? "the next run applies the download" : "the next run finds nothing to do");
        QTemporaryDir pasta;
        const QByteArray download = comAssinatura(novo());
        escreve(pasta.filePath(QStringLiteral("ZEV7KQ.EX_")), download);
        escreve(pasta.filePath(QStringLiteral("ZEV7KQ")), "antigo", kExecutavel);
        // The pattern of the applier's temporary file. Both the killed run and the next run are
        // checked against it.
        const QStringList sobra = {QStringLiteral(".zev7kq-tmp-*")};

        // Runs the applier in a child process that halts before its rename; mata then kills it
        // there.
        teste::FilhoParadoAntesDeRenomear filho([&] { (void)substituiExecutavel(pasta.path(), pin()); });
        ASSERT_TRUE(filho.parado());
        ASSERT_TRUE(filho.mata());
        EXPECT_EQ(QDir(pasta.path()).entryList(sobra, QDir::Files | QDir::Hidden).size(), 1);
        EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ"))), "antigo");
        EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ.EX_"))), download);
        if (!comDownload)
            QFile::remove(pasta.filePath(QStringLiteral("ZEV7KQ.EX_")));

        // Constructing the next Form1 alone, before any replacement is asked for, must clear the
        // leftover, as the next line checks.
        Form1 proximo(pasta.path(), {}, pin());
        EXPECT_EQ(QDir(pasta.path()).entryList(sobra, QDir::Files | QDir::Hidden), QStringList());
        const Resultado<void> resultado = substituiExecutavel(pasta.path(), pin());
        EXPECT_EQ(resultado.ok(), comDownload)
            << (resultado.ok() ? std::string() : resultado.falha().mensagem.toStdString());
        EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ"))), comDownload ? novo() : "antigo");
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"ZEV7KQ"}));
    }
}

TEST(SubstituiExecutavel, OnlyTheVendorsSignedDownloadReplacesTheProgram)
{
    QByteArray mudado = comAssinatura(novo());
    // Byte 1 lies in the content, which precedes the signature, so the signature no longer
    // matches.
    mudado[1] = 'X';
    struct Caso {
        const char* nome;
        QByteArray download;
        QByteArray pin;
        bool vivoNovo = false;  // the live program is the later release
    };
    const Caso casos[] = {
        {"unsigned", "#!/bin/sh\necho intruso\n", pin()},
        {"signed by another", comAssinatura(novo(), assinantes().intruso), pin()},
        {"content changed after signing", mudado, pin()},
        {"signed, but no signer configured", comAssinatura(novo()), QByteArray()},
        // Signed, but not this program: the signature covers the content, not its name.
        {"a signed table", comAssinatura("SQLite format 3\0tabela"), pin()},
        {"the signed uninstaller", comAssinatura(programa(ZEV_PROGRAMA_DESINSTALADOR)), pin()},
        {"a signed older program", comAssinatura(programa(ZEV_PROGRAMA_ANTIGO)), pin()},
        {"a signed program older than the live one", comAssinatura(programa(ZEV_PROGRAMA_ATUAL)), pin(),
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        // With vivoNovo the live program is the later release, so a signed program of this release
        // is older than it and must be refused.
        const QByteArray vivo = caso.vivoNovo ? novo() : QByteArray("antigo");
        escreve(pasta.filePath(QStringLiteral("ZEV7KQ")), vivo, kExecutavel);
        escreve(pasta.filePath(QStringLiteral("ZEV7KQ.EX_")), caso.download);
        // Every refusal is Recusa. The live program stays as it was and the download is deleted,
        // leaving ZEV7KQ alone in the folder.
        const Resultado<void> resultado = substituiExecutavel(pasta.path(), caso.pin, {2014, 0, 0, 0});
        ASSERT_FALSE(resultado.ok());
        EXPECT_EQ(resultado.falha().tipo, TipoFalha::Recusa);
        EXPECT_FALSE(resultado.falha().mensagem.isEmpty());
        EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ"))), vivo);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"ZEV7KQ"}));
    }
}

// One message as the handler received it.
struct Vista {
    IconeMensagem icone;
    QString titulo;
    QString texto;
};

// Runs Form1 against the fixture's folder with the messages, the clock and the program start all
// intercepted.
class Aplicador : public testing::Test {
  protected:
    void SetUp() override
    {
        // Saved so TearDown can restore it. The title set next is the one the messages are
        // expected to carry.
        m_titulo = programTitle();
        setProgramTitle(QStringLiteral("UpdateZev7KQ"));
        // Records each message instead of letting it be shown.
        installMessageHandler([this](const Mensagem& m) {
            mensagens.append({m.icone, m.titulo, m.texto});
            return true;
        });
    }
    void TearDown() override
    {
        installMessageHandler({});
        setProgramTitle(m_titulo);
    }

    // Runs the applier of the folder; returns the label texts.
    void executa(const QStringList& argumentos)
    {
        Form1 janela(pasta.path(), argumentos, pin());
        qint64 agora = 0;
        janela.setRelogio(relogioDe(hora(12, 34, 59), &agora));
        // Records the start as program, working folder, then arguments, instead of launching
        // anything.
        janela.setInicio([this](const QString& programa, const QStringList& args, const QString& dir) {
            inicios.append(QStringList{programa, dir} + args);
            return true;
        });
        janela.executa();
        label1 = janela.Label1->text();
        lblMensagem = janela.lblMensagem->text();
        // How far the test clock moved during the run, measured from the same start the clock was
        // given.
        esperaMs = agora - hora(12, 34, 59);
    }

    QTemporaryDir pasta;
    QList<Vista> mensagens;
    QList<QStringList> inicios;
    QString label1, lblMensagem;
    qint64 esperaMs = 0;

  private:
    QString m_titulo;
};

TEST_F(Aplicador, ReplacesReportsAndStartsTheNewProgram)
{
    escreve(pasta.filePath(QStringLiteral("ZEV7KQ")), "antigo", kExecutavel);
    escreve(pasta.filePath(QStringLiteral("ZEV7KQ.EX_")), comAssinatura(novo()));
    executa({QStringLiteral("Destino: /outra pasta/qualquer")});
    // The argument is only shown in Label1; the program is still replaced in the applier's own
    // folder.
    EXPECT_EQ(label1, QStringLiteral("Destino: /outra pasta/qualquer"));  // shown, not used
    EXPECT_EQ(lblMensagem, QStringLiteral("Instalando atualização."));
    EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ"))), novo());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("ZEV7KQ.EX_"))));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].icone, IconeMensagem::Informacao);
    EXPECT_EQ(mensagens[0].titulo, QStringLiteral("UpdateZev7KQ"));
    EXPECT_EQ(mensagens[0].texto, QStringLiteral("O Programa foi atualizado com sucesso !"));
    // The new program is started from the folder, with the folder as its working directory and no
    // arguments.
    EXPECT_EQ(inicios, QList<QStringList>({{pasta.filePath(QStringLiteral("ZEV7KQ")), pasta.path()}}));
    EXPECT_GE(esperaMs, 2000);
}

TEST_F(Aplicador, WithoutADownloadOrAFailingCopyNoSuccessIsReported)
{
    struct Caso {
        const char* nome;
        std::optional<QByteArray> download;
        bool bloqueado;
        bool downloadFica;    // ZEV7KQ.EX_ is still there afterwards
        // For a failing copy, the minimum grows by a second for each try after the first,
        // kTentativas tries in all.
        qint64 esperaMinima;  // the wait, and the retries of a failing copy
    };
    const Caso casos[] = {
        {"no ZEV7KQ.EX_", std::nullopt, false, false, 2000},
        {"the copy keeps failing", comAssinatura(novo()), true, true, 2000 + (Form1::kTentativas - 1) * 1000},
        {"an unsigned ZEV7KQ.EX_", QByteArray("novo"), false, false, 2000},
        {"signed by another", comAssinatura(novo(), assinantes().intruso), false, false, 2000},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensagens.clear();
        inicios.clear();
        // The fixture's folder is shared by every case, so it is emptied and rebuilt each time.
        QDir(pasta.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta.path()));
        if (caso.bloqueado)
            ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("ZEV7KQ/ocupado")));
        else
            escreve(pasta.filePath(QStringLiteral("ZEV7KQ")), "antigo", kExecutavel);
        if (caso.download)
            escreve(pasta.filePath(QStringLiteral("ZEV7KQ.EX_")), *caso.download);
        executa({});
        EXPECT_TRUE(label1.isEmpty());
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_EQ(mensagens[0].icone, IconeMensagem::Erro);
        EXPECT_EQ(mensagens[0].titulo, QStringLiteral("UpdateZev7KQ"));
        EXPECT_TRUE(mensagens[0].texto.startsWith(QStringLiteral("Não foi possível aplicar a atualização")));
        // A refused download is removed, but one whose copy failed stays for a later try.
        EXPECT_EQ(QFile::exists(pasta.filePath(QStringLiteral("ZEV7KQ.EX_"))), caso.downloadFica);
        if (!caso.bloqueado) {
            EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("ZEV7KQ"))), "antigo");
        }
        // Even after a failure, the program that is there is started once.
        EXPECT_EQ(inicios.size(), 1);  // the program that is there
        EXPECT_GE(esperaMs, caso.esperaMinima);
    }
}

}  // namespace
}  // namespace zev
