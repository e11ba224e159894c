// The installation as the main screen starts it: the main screen gives way to the progress screen, the
// sequence runs, and then either the program ends (a file waits for the restart) or the finished
// screen takes over.
#pragma once

#include "setup/comum/RotinasInstalacao.h"
#include "setup/installer/SequenciaInstalacao.h"

#include <QObject>
#include <QPointer>

namespace zev {

class Menu;
class frmPrincipal;

class ConduzInstalacao : public QObject {
    Q_OBJECT
  public:
    // Runs the installation when principal asks for it; pastaInstalador is the medium.
    ConduzInstalacao(Menu* menu, frmPrincipal* principal, const QString& pastaInstalador,
                     const ValoresInstalador& valores, QObject* parent = nullptr);

    // The installation, once.
    void instala();
    const ResultadoInstalacao& resultado() const { return m_resultado; }

  Q_SIGNALS:
    // The program ends: after the restart path, or when the finished screen is left.
    void encerrar();

  private:
    void mostraConcluido();

    Menu* m_menu;
    QPointer<frmPrincipal> m_principal;
    QString m_pastaInstalador;
    ValoresInstalador m_valores;
    ResultadoInstalacao m_resultado;
    bool m_iniciada = false;
};

}  // namespace zev
