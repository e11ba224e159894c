// The reboot prompter's question: whether to restart the computer now. On yes the session is asked
// for a restart (pedeReinicioSistema); the outcome is not reported.
#pragma once

#include <QString>

class QWidget;

namespace zev {

inline const QString kTituloReinicio = QStringLiteral("Reiniciar o Computador");
inline const QString kPerguntaReinicio =
    QStringLiteral("Para concluir a instalação, o computador precisa ser reiniciado.\n\n"
                   "Deseja reiniciar o computador agora?");

// True when the user answered yes (and the restart was asked for).
bool pedeReinicio(QWidget* parent = nullptr);

}  // namespace zev
