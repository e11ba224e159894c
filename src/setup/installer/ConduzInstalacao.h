// The installation as the main screen starts it: the main screen gives way to the progress screen and
// the sequence runs. A complete installation ends on the finished screen; one that did not complete
// says what failed and what to do in a message box, and the main screen comes back, so the user can
// choose another destination and install again, or leave.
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

    // The installation; ignored while one runs or once one has completed.
    void instala();
    const ResultadoInstalacao& resultado() const { return m_resultado; }

  Q_SIGNALS:
    // The program ends: the finished screen was left.
    void encerrar();

  private:
    void mostraConcluido();
    void voltaAoPrincipal(QWidget* progresso);

    Menu* m_menu;
    QPointer<frmPrincipal> m_principal;
    QString m_pastaInstalador;
    ValoresInstalador m_valores;
    ResultadoInstalacao m_resultado;
    bool m_iniciada = false;  // running, or completed
};

}  // namespace zev
