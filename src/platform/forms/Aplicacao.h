// The application object of every program of the suite. Every event is delivered through its
// notify(), so that is where an exception that escaped a window's handler is stopped: it would
// otherwise cross Qt's event loop, which ends the program. The user sees a box instead,
// "Ocorreu um erro inesperado: " and the exception's text, and the program goes on.
#pragma once

#include <QApplication>

namespace zev {

class Aplicacao : public QApplication {
    Q_OBJECT
  public:
    Aplicacao(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

  private:
    // Shows the box for an exception stopped here. An exception stopped while the box is showing
    // (its own event loop delivers events too) is only logged: one box at a time.
    void relataErroInesperado(const QString& texto);

    bool m_mostrandoErro = false;
};

// The text of the box for an exception with the given description ("" when it has none).
QString textoErroInesperado(const QString& descricao);

}  // namespace zev
