// The application object of every program of the suite, and the report of an unexpected failure.
//
// A slot handles its own failures: Qt does not promise to carry an exception out of a slot through its
// frames. A slot whose work may throw (a database or file failure) runs it through semFalhaEscapando(),
// which shows the box "Ocorreu um erro inesperado: " with the exception's text; the program goes on.
// Every event is delivered through Aplicacao::notify(), which stops, as a last resort, an exception that
// an event handler let escape and shows the same box, instead of letting it cross Qt's event loop and
// end the program.
#pragma once

#include <QApplication>

#include <exception>

namespace zev {

class Aplicacao : public QApplication {
    Q_OBJECT
  public:
    Aplicacao(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;
};

// The text of the box for an exception with the given description ("" when it has none).
QString textoErroInesperado(const QString& descricao);

// Shows the box for an unexpected failure with the given description, over the active window and with
// the default pointer (the step that failed may have set the hourglass). A failure reported while the
// box is showing (its own event loop delivers events too) is only logged: one box at a time.
void relataErroInesperado(const QString& descricao);

// The box for the exception being handled (call it inside a catch block).
void relataExcecaoCorrente();

// Runs a slot's work; an exception it throws is reported with relataExcecaoCorrente() and goes no
// further.
template <typename Trabalho> void semFalhaEscapando(Trabalho&& trabalho)
{
    try {
        trabalho();
    } catch (...) {
        relataExcecaoCorrente();
    }
}

}  // namespace zev
