// Starting another program, never through a shell: the program and its arguments go to the system as
// a list, so no text of a command line is ever interpreted by a command interpreter.
//
// The installed programs run on the suite's own Qt and SQLite, named by two variables of their
// environment (LD_LIBRARY_PATH, QT_QPA_PLATFORM_PLUGIN_PATH). A program that is not ours (the desktop's
// opener, a browser, the system-information tool, systemctl) must find its own libraries: it starts
// with the environment of ambienteProgramaExterno. Only the suite's programs started from each other
// keep the two variables (ambienteProgramaDaSuite).
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zev {

// The variables that lead a program to the suite's own libraries.
QStringList variaveisBibliotecasDaSuite();

// This process's environment without those variables.
QProcessEnvironment ambienteProgramaExterno();
// The environment for another program of the suite: ambienteProgramaExterno with those variables set
// again to this process's values.
QProcessEnvironment ambienteProgramaDaSuite();

// Splits a command line into the program and its arguments: blanks separate, double quotes group
// (a program path with blanks in quotes), three double quotes stand for one literal quote.
QStringList divideLinhaComando(const QString& commandLine);

// Starts a program that is not ours, detached, with ambienteProgramaExterno; false when it cannot be
// started (missing, not executable).
bool iniciaPrograma(const QString& program, const QStringList& arguments, const QString& workingFolder = {});
// Splits the command line, then starts it as iniciaPrograma; false for an empty command line too.
bool iniciaLinhaComando(const QString& commandLine, const QString& workingFolder = {});
// Starts another program of the suite, detached, with ambienteProgramaDaSuite.
bool iniciaProgramaDaSuite(const QString& program, const QStringList& arguments,
                           const QString& workingFolder = {});

}  // namespace zev
