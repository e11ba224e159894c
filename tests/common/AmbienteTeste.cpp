/*
 * Sets environment variables for the length of a test and restores them afterwards. Before
 * overwriting each variable it records the old value and whether the variable was set, and the
 * destructor replays that record backwards. Also writes, reads and lists files under a folder, and
 * runs desktop-file-validate, keeping only the lines of its output that are not hints.
 */
#include "common/AmbienteTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace zev::teste {

AmbienteTemporario::AmbienteTemporario(const QString& home, const QString& raizSistema,
                                       std::initializer_list<std::pair<const char*, QString>> outras)
{
    // Only an EXPECT: when the home folder cannot be made, the test is marked failed but the
    // variables are still defined.
    EXPECT_TRUE(QDir().mkpath(home)) << home.toStdString();
    define("HOME", home);
    define("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    define("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    define("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    define("ZEV_SYSTEM_ROOT", raizSistema);
    for (const auto& [name, value] : outras)
        define(name, value);
}

AmbienteTemporario::~AmbienteTemporario()
{
    // In reverse, so a variable defined twice ends as it was before the first.
    for (auto it = m_anteriores.crbegin(); it != m_anteriores.crend(); ++it) {
        if (it->set)
            qputenv(it->name.constData(), it->value);
        else
            qunsetenv(it->name.constData());
    }
}

void AmbienteTemporario::define(const char* name, const QString& value)
{
    // The old value and whether the variable was set are stored separately, because an empty value
    // and an unset variable differ: the destructor unsets only a variable that was unset before.
    m_anteriores.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    // encodeName gives the path's bytes in the local file-name encoding.
    qputenv(name, QFile::encodeName(value));
}

void escreveArquivo(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(data), data.size()) << path.toStdString();
}

QByteArray leArquivo(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
}

QStringList arvore(const QString& root)
{
    QStringList entries;
    // Hidden and system entries are included, but . and .. are not; relative paths make the list
    // independent of where root lies.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

std::string queixasDesktopFileValidate(const QString& path)
{
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    if (!validate.waitForFinished(-1) || validate.exitStatus() != QProcess::NormalExit)
        return "desktop-file-validate did not run: " + validate.errorString().toStdString();
    std::string said;
    for (const QByteArray& line : validate.readAll().split('\n')) {
        // Blank lines and lines carrying ': hint: ' are dropped, so a valid entry that only has
        // hints gives an empty string.
        if (!line.trimmed().isEmpty() && !line.contains(": hint: "))
            said += line.toStdString() + '\n';
    }
    // A nonzero exit with nothing else said still gives a complaint, so a failing validator always
    // yields a non-empty result.
    if (validate.exitCode() != 0 && said.empty())
        return "desktop-file-validate ended with " + std::to_string(validate.exitCode());
    return said;
}

}  // namespace zev::teste
