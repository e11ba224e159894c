// Message boxes. Every box of the program goes through here, so the texts and icons are in one place
// and tests can answer boxes without a person: installMessageHandler() replaces the real box.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zev {

enum class IconeMensagem { Nenhum, Informacao, Exclamacao, Erro, Pergunta };

struct Mensagem {
    IconeMensagem icone = IconeMensagem::Nenhum;
    QString titulo;
    QString texto;
    bool simNao = false;  // Yes and No buttons instead of OK
};

// The title of a box that has none of its own ("Zev 7KQ" in the main program).
void setProgramTitle(const QString& title);
QString programTitle();

// Shows the box modally; true when the user answered Yes (always true for an OK box).
bool mostraMensagem(QWidget* parent, const Mensagem& mensagem);

// Shorthands.
void mensagemInformacao(QWidget* parent, const QString& titulo, const QString& texto);
void mensagemErro(QWidget* parent, const QString& titulo, const QString& texto);
bool mensagemPergunta(QWidget* parent, const QString& titulo, const QString& texto);

// Tests: a handler that sees every box instead of the user and gives the answer. Pass an empty
// function to restore the real boxes.
using MessageHandler = std::function<bool(const Mensagem&)>;
void installMessageHandler(MessageHandler handler);

}  // namespace zev
