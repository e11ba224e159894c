// The shell's "open" with a recording opener first on the search path in place of the desktop's.
#include "common/AmbienteTeste.h"
#include "platform/forms/AbreNoSistema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

// An xdg-open that writes its argument and its environment to a file, whole, and ends.
void escreveAbridorFalso(const QString& pasta, const QString& registro)
{
    // Named xdg-open and put in a folder placed first on PATH, so it is found before the system's
    // opener.
    const QString caminho = pasta + QStringLiteral("/xdg-open");
    // The record is written to a ".parcial" file and then renamed, so it appears only when
    // complete and esperaArquivo never reads half a file. %1 becomes the record path.
    teste::escreveArquivo(caminho, QStringLiteral("#!/bin/sh\n"
                                                  "{ printf 'ARG=%s\\n' \"$1\"; env; } > '%1.parcial'\n"
                                                  "mv '%1.parcial' '%1'\n")
                                       .arg(registro)
                                       .toUtf8());
    // Without the owner's execute bit the shell could not run the script from PATH.
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner);
}

// The file once it is there, or nothing after a generous wait.
std::optional<QByteArray> esperaArquivo(const QString& caminho)
{
    // The opener is checked by polling for its record every 10 ms, for up to 30 s, rather than by
    // waiting on the process.
    const QDeadlineTimer prazo(30000);
    while (!QFileInfo::exists(caminho)) {
        if (prazo.hasExpired())
            return std::nullopt;
        QThread::msleep(10);
    }
    return teste::leArquivo(caminho);
}

TEST(AbreNoSistema, TheOpenerStartsWithoutTheVariablesThatLeadToTheSuitesQt)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString registro = dir.filePath(QStringLiteral("ambiente.txt"));
    escreveAbridorFalso(bin, registro);
    // PATH puts the fake opener first. The two library and plugin variables are the ones the
    // opener must not receive. ZEV_TESTE_HERDADA marks the rest of the environment as passed on.
    const teste::AmbienteTemporario ambiente(
        dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")),
        {{"PATH", bin + u':' + qEnvironmentVariable("PATH")},
         {"LD_LIBRARY_PATH", dir.filePath(QStringLiteral("RunTime"))},
         {"QT_QPA_PLATFORM_PLUGIN_PATH", dir.filePath(QStringLiteral("RunTime/plugins"))},
         {"ZEV_TESTE_HERDADA", QStringLiteral("sim")}});

    // The URL includes "?" so the check shows it arrives as a single argument.
    ASSERT_TRUE(abreNoSistema(QStringLiteral("https://exemplo.com.br/a?b=1")));
    const std::optional<QByteArray> visto = esperaArquivo(registro);
    ASSERT_TRUE(visto);
    const QList<QByteArray> linhas = visto->split('\n');
    EXPECT_TRUE(linhas.contains("ARG=https://exemplo.com.br/a?b=1"));
    EXPECT_TRUE(linhas.contains("ZEV_TESTE_HERDADA=sim"));  // the rest of the environment is kept
    for (const QByteArray& linha : linhas) {
        // No line of the opener's environment may set either variable, even empty.
        EXPECT_FALSE(linha.startsWith("LD_LIBRARY_PATH=")) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith("QT_QPA_PLATFORM_PLUGIN_PATH=")) << linha.toStdString();
    }
}

// Without xdg-open, Qt's desktop services start the browser that $BROWSER names; it does not receive
// the variables either, and this program keeps its own.
TEST(AbreNoSistema, WithoutAnOpenerTheBrowserStartsWithoutTheVariables)
{
    // Under the offscreen platform this fallback is not exercised; the test skips.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        GTEST_SKIP() << "Qt's desktop services need a display: this case runs again under Xvfb";
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString registro = dir.filePath(QStringLiteral("navegador.txt"));
    const QString navegador = dir.filePath(QStringLiteral("navegador"));
    // Absolute /usr/bin/env and /bin/mv are needed because PATH will hold only the empty bin
    // folder.
    teste::escreveArquivo(navegador,
                          QStringLiteral("#!/bin/sh\n"
                                         "{ printf 'ARG=%s\\n' \"$1\"; /usr/bin/env; } > '%1.parcial'\n"
                                         "/bin/mv '%1.parcial' '%1'\n")
                              .arg(registro)
                              .toUtf8());
    QFile::setPermissions(navegador, QFile::permissions(navegador) | QFileDevice::ExeOwner);
    // Only an empty folder on the search path: no xdg-open, no other browser.
    const teste::AmbienteTemporario ambiente(
        dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")),
        {{"PATH", bin},
         {"BROWSER", navegador},
         {"DEFAULT_BROWSER", navegador},
         {"LD_LIBRARY_PATH", dir.filePath(QStringLiteral("RunTime"))},
         {"QT_QPA_PLATFORM_PLUGIN_PATH", dir.filePath(QStringLiteral("RunTime/plugins"))},
         {"ZEV_TESTE_HERDADA", QStringLiteral("sim")}});
    // Confirms no xdg-open is found, so the launch must take the $BROWSER route.
    ASSERT_TRUE(QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty());

    ASSERT_TRUE(abreNoSistema(QStringLiteral("https://exemplo.com.br/b")));
    const std::optional<QByteArray> visto = esperaArquivo(registro);
    ASSERT_TRUE(visto);
    const QList<QByteArray> linhas = visto->split('\n');
    EXPECT_TRUE(linhas.contains("ARG=https://exemplo.com.br/b"));
    EXPECT_TRUE(linhas.contains("ZEV_TESTE_HERDADA=sim"));
    for (const QByteArray& linha : linhas) {
        EXPECT_FALSE(linha.startsWith("LD_LIBRARY_PATH=")) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith("QT_QPA_PLATFORM_PLUGIN_PATH=")) << linha.toStdString();
    }
    // The launch leaves this process's own values in place; only the child loses them.
    EXPECT_EQ(qEnvironmentVariable("LD_LIBRARY_PATH"), dir.filePath(QStringLiteral("RunTime")));
    EXPECT_EQ(qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"),
              dir.filePath(QStringLiteral("RunTime/plugins")));
}

}  // namespace
}  // namespace zev
