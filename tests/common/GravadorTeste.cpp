/*
 * Writes a shell recorder and waits for its record, and checks recorded environment lines. Also
 * provides a fixture whose PATH holds only the test's bin folder, with the suite's library
 * variables set, restored after each test.
 */
#include "common/GravadorTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace zev::teste {

void escreveGravador(const QString& path, const QString& registro)
{
    // The record is written to a .parcial file and then moved into place, so once the record file
    // exists it is complete; printf repeats its format, giving each argument its own ARG= line.
    escreveArquivo(path, QStringLiteral("#!/bin/sh\n"
                                        "{ printf 'ARG=%s\\n' \"$@\"; /usr/bin/env; } > '%1.parcial'\n"
                                        "/bin/mv '%1.parcial' '%1'\n")
                             .arg(registro)
                             .toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

std::optional<QList<QByteArray>> esperaRegistro(const QString& caminho)
{
    // Polls every 10 ms for up to 30 seconds.
    const QDeadlineTimer prazo(30000);
    while (!QFileInfo::exists(caminho)) {
        if (prazo.hasExpired())
            return std::nullopt;
        QThread::msleep(10);
    }
    return leArquivo(caminho).split('\n');
}

bool temVariavelDaSuite(const QList<QByteArray>& linhas)
{
    // True when either suite variable reached the recorded environment.
    for (const QByteArray& linha : linhas)
        if (linha.startsWith("LD_LIBRARY_PATH=") || linha.startsWith("QT_QPA_PLATFORM_PLUGIN_PATH="))
            return true;
    return false;
}

void ProgramasGravados::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // Only the test's folder on the search path: no real program can be reached by name.
    ambiente.emplace(dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("raiz")),
                     std::initializer_list<std::pair<const char*, QString>>{
                         {"PATH", bin},
                         {"LD_LIBRARY_PATH", QStringLiteral("/opt/zev/System32:/opt/zev/DAO")},
                         {"QT_QPA_PLATFORM_PLUGIN_PATH", QStringLiteral("/opt/zev/System32")},
                         {"ZEV_TESTE_HERDADA", QStringLiteral("sim")}});
}

void ProgramasGravados::TearDown()
{
    // Restores the environment in TearDown, while the temporary folder it pointed at still exists.
    ambiente.reset();
}

}  // namespace zev::teste
