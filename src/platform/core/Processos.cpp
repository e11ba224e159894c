/*
 * Starts other programs detached through QProcess, with the program and its argument list kept
 * apart, under one of two environments built from this process's own. Programs that are not ours
 * get the environment with the suite's library variables removed; the suite's programs get it with
 * those variables put back. A command line is first split into a list, and its first element
 * becomes the program.
 */
#include "platform/core/Processos.h"

#include <QProcess>

namespace zev {

namespace {

bool iniciaDestacado(const QString& program, const QStringList& arguments, const QString& workingFolder,
                     const QProcessEnvironment& environment)
{
    // A blank program name is refused before any QProcess is built and reported as false, the same
    // as a program that cannot start.
    if (program.trimmed().isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    // startDetached reports whether the child started; the child keeps running after the local
    // QProcess is destroyed.
    return process.startDetached();
}

}  // namespace

QStringList variaveisBibliotecasDaSuite()
{
    return {QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH")};
}

QProcessEnvironment ambienteProgramaExterno()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : variaveisBibliotecasDaSuite())
        environment.remove(variable);
    return environment;
}

QProcessEnvironment ambienteProgramaDaSuite()
{
    QProcessEnvironment environment = ambienteProgramaExterno();
    for (const QString& variable : variaveisBibliotecasDaSuite()) {
        // Only variables set in this process are put back, so a variable that is unset here stays
        // absent instead of becoming empty.
        if (qEnvironmentVariableIsSet(variable.toLatin1().constData()))
            environment.insert(variable, qEnvironmentVariable(variable.toLatin1().constData()));
    }
    return environment;
}

QStringList divideLinhaComando(const QString& commandLine)
{
    return QProcess::splitCommand(commandLine);
}

bool iniciaPrograma(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return iniciaDestacado(program, arguments, workingFolder, ambienteProgramaExterno());
}

bool iniciaLinhaComando(const QString& commandLine, const QString& workingFolder)
{
    QStringList parts = divideLinhaComando(commandLine);
    // A blank command line splits into nothing; for example, "\"/opt/a b/x\" -v" gives the program
    // "/opt/a b/x" and the arguments ["-v"].
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return iniciaPrograma(program, parts, workingFolder);
}

bool iniciaProgramaDaSuite(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return iniciaDestacado(program, arguments, workingFolder, ambienteProgramaDaSuite());
}

}  // namespace zev
