// Starting a program and waiting until it is ready for the user: our programs tell the program that
// started them when their first window is shown. The parent listens on a local socket whose name it
// passes in the environment variable ZEV_AVISO_JANELA; the child connects to it once, after showing
// its first window (avisaPaiJanelaMostrada). A program that never connects is ready when it ends.
#pragma once

#include <QString>
#include <QStringList>

namespace zev {

enum class ResultadoEspera {
    NaoIniciado,     // the program could not be started
    JanelaMostrada,  // it showed its first window and goes on running
    Terminou,        // it ended without showing a window
    TempoEsgotado,   // the limit passed first; it goes on running
};

// Starts the program detached (without a shell) and blocks until it shows its first window, ends, or
// limitMs passes (0 or less: no limit). With waitForWindow false it waits only for the end.
ResultadoEspera iniciaEEspera(const QString& program, const QStringList& arguments, int limitMs,
                              bool waitForWindow);

// In the started program: tells the parent, if one is waiting, that the first window is shown. Later
// calls do nothing, and the variable is removed so that programs started from here do not inherit it.
void avisaPaiJanelaMostrada();

// Whether the process of that id has ended (gone, or a zombie not yet reaped by its new parent).
bool processoTerminou(qint64 pid);

}  // namespace zev
