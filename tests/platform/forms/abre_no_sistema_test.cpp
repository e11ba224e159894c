// The shell's "open" with a recording opener first on the search path in place of the desktop's.
#include "common/AmbienteTeste.h"
#include "platform/forms/AbreNoSistema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

// An xdg-open that writes its argument and its environment to a file, whole, and ends.
void escreveAbridorFalso(const QString& pasta, const QString& registro)
{
    const QString caminho = pasta + QStringLiteral("/xdg-open");
    teste::escreveArquivo(caminho, QStringLiteral("#!/bin/sh\n"
                                                  "{ printf 'ARG=%s\\n' \"$1\"; env; } > '%1.parcial'\n"
                                                  "mv '%1.parcial' '%1'\n")
                                       .arg(registro)
                                       .toUtf8());
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner);
}

// The file once it is there, or nothing after a generous wait.
std::optional<QByteArray> esperaArquivo(const QString& caminho)
{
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
    const teste::AmbienteTemporario ambiente(
        dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")),
        {{"PATH", bin + u':' + qEnvironmentVariable("PATH")},
         {"LD_LIBRARY_PATH", dir.filePath(QStringLiteral("RunTime"))},
         {"QT_QPA_PLATFORM_PLUGIN_PATH", dir.filePath(QStringLiteral("RunTime/plugins"))},
         {"ZEV_TESTE_HERDADA", QStringLiteral("sim")}});

    ASSERT_TRUE(abreNoSistema(QStringLiteral("https://exemplo.com.br/a?b=1")));
    const std::optional<QByteArray> visto = esperaArquivo(registro);
    ASSERT_TRUE(visto);
    const QList<QByteArray> linhas = visto->split('\n');
    EXPECT_TRUE(linhas.contains("ARG=https://exemplo.com.br/a?b=1"));
    EXPECT_TRUE(linhas.contains("ZEV_TESTE_HERDADA=sim"));  // the rest of the environment is kept
    for (const QByteArray& linha : linhas) {
        EXPECT_FALSE(linha.startsWith("LD_LIBRARY_PATH=")) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith("QT_QPA_PLATFORM_PLUGIN_PATH=")) << linha.toStdString();
    }
}

}  // namespace
}  // namespace zev
