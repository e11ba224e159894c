// How the installed programs are started on the installed libraries: the environment the installer
// gives them, and the shortcuts that carry it, run as a desktop runs their Exec line.
#include "common/AmbienteTeste.h"
#include "setup/comum/AtalhosShell.h"
#include "setup/midia/ProgramasMidia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

TEST(ProgramasMidia, TheEnvironmentNamesTheSystemAndDAOFolders)
{
    struct Caso {
        const char* sistema;
        const char* dao;
        const char* bibliotecas;
    };
    const Caso casos[] = {
        {"/r/Windows/System32", "/r/Windows/MSAPPS/DAO/", "/r/Windows/System32:/r/Windows/MSAPPS/DAO"},
        {"/r/Windows/System32", "/r/DAO/DAO350.DLL", "/r/Windows/System32:/r/DAO"},
        {"/r/Windows/System32", "C:\\Arquivos\\DAO\\DAO350.DLL", "/r/Windows/System32:C:\\Arquivos\\DAO"},
        {"/r/Windows/System32", "/r/Windows/System32/", "/r/Windows/System32"},
        {"/r/Windows/System32", "", "/r/Windows/System32"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ambienteProgramasInstalados(QString::fromUtf8(caso.sistema), QString::fromUtf8(caso.dao)),
                  (QStringList{QStringLiteral("LD_LIBRARY_PATH=") + QString::fromUtf8(caso.bibliotecas)}))
            << caso.dao;
    }
}

// Qt reads the plugin path of the qt.conf the installer writes back as the folder it was given, whatever
// the folder's name holds (Qt parses qt.conf as QSettings does).
TEST(ProgramasMidia, TheQtConfNamesThePluginFolderExactly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* pasta : {"/r/Windows/System32/plugins", "/home/joão/Raiz, com; sinais # e = /plugins",
                              "/r/aspas \"dentro\" e \\barras\\/plugins", "/r/ espaços nas pontas /plugins",
                              "/r/linha\nquebrada/plugins"}) {
        const QString conf = dir.filePath(QStringLiteral("qt.conf"));
        QFile::remove(conf);
        teste::escreveArquivo(conf, textoQtConf(QString::fromUtf8(pasta)));
        const QSettings lido(conf, QSettings::IniFormat);
        EXPECT_EQ(lido.status(), QSettings::NoError);
        EXPECT_EQ(lido.value(QStringLiteral("Paths/Plugins")).toString(), QString::fromUtf8(pasta)) << pasta;
    }
    EXPECT_EQ(pastaPluginsInstalados(QStringLiteral("/r/Windows/System32")),
              QStringLiteral("/r/Windows/System32/plugins"));
}

// The value of the Exec key of an entry, the key's own escapes undone and %% made %.
QString execDaEntrada(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(QStringLiteral("Exec=")))
            continue;
        const QString raw = line.mid(5);
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == u'\\' && i + 1 < raw.size()) {
                const QChar next = raw[++i];
                value += next == u's' ? QChar(u' ') : next;
            } else if (raw[i] == u'%' && i + 1 < raw.size() && raw[i + 1] == u'%') {
                value += u'%';
                ++i;
            } else {
                value += raw[i];
            }
        }
        return value;
    }
    return {};
}

// A program's shortcut, valid for desktop-file-validate and run as a desktop runs it (its quoting is the
// shell's double quotes), starts the program with the installed libraries' folders in its environment,
// whatever the folders' names hold, a "=" in the program's path included (env would take that word for a
// variable).
TEST(ProgramasMidia, AShortcutStartsTheProgramWithTheEnvironment)
{
    for (const char* nome : {"Zev7kq", "Pasta $HOME `x` \"aspas\" 100% \\ fim", "a=b c"}) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString home = root.filePath(QStringLiteral("casa"));
        teste::AmbienteTemporario ambiente(home, root.filePath(QStringLiteral("sistema")));
        const QString pasta = root.filePath(QString::fromUtf8(nome));
        const QString sistema = root.filePath(QStringLiteral("Raiz $x 50%/Windows/System32"));
        const QString dao = root.filePath(QStringLiteral("Raiz $x 50%/Windows/MSAPPS/DAO/"));
        ASSERT_TRUE(QDir().mkpath(pasta));
        // The program records what it was started with beside itself.
        const QString programa = pasta + QStringLiteral("/ZEV7KQ");
        teste::escreveArquivo(
            programa, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$LD_LIBRARY_PATH\" >\"${0%/*}/iniciado\"\n");
        ASSERT_TRUE(QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner));

        ASSERT_TRUE(fCreateShellLink(QStringLiteral("ZEV 7KQ"), QStringLiteral("ZEV 7KQ"), programa,
                                     QString(), ambienteProgramasInstalados(sistema, dao)));
        const QString exec =
            execDaEntrada(home + QStringLiteral("/.local/share/applications/ZEV 7KQ/ZEV 7KQ.desktop"));
        ASSERT_TRUE(exec.startsWith(QStringLiteral("env "))) << exec.toStdString();

        QProcess sh;
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("eval \"exec $0\""), exec});
        ASSERT_TRUE(sh.waitForFinished(60000));
        EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
        EXPECT_EQ(teste::leArquivo(pasta + QStringLiteral("/iniciado")).toStdString(),
                  (programa + u'\n' + sistema + u':' + dao.chopped(1) + u'\n').toStdString())
            << nome;
    }
}

}  // namespace
}  // namespace zev
