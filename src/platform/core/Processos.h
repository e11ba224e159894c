// Starting another program, never through a shell: the program and its arguments go to the system as
// a list, so no text of a command line is ever interpreted by a command interpreter.
#pragma once

#include <QString>
#include <QStringList>

namespace zev {

// Splits a command line into the program and its arguments: blanks separate, double quotes group
// (a program path with blanks in quotes), three double quotes stand for one literal quote.
QStringList divideLinhaComando(const QString& commandLine);

// Starts the program detached; false when it cannot be started (missing, not executable).
bool iniciaPrograma(const QString& program, const QStringList& arguments, const QString& workingFolder = {});
// Splits the command line, then starts it; false for an empty command line too.
bool iniciaLinhaComando(const QString& commandLine, const QString& workingFolder = {});

}  // namespace zev
