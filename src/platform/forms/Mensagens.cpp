/*
 * File-wide state holds the program title and an optional test handler. Each box gets the default
 * title when it has none, and then goes either to the handler or to a QMessageBox. That box has
 * OK, or Yes and No buttons with fixed texts.
 */
#include "platform/forms/Mensagens.h"

#include <QMessageBox>
#include <QPushButton>

namespace zev {

namespace {
QString g_title = QStringLiteral("Zev 7KQ");
MessageHandler g_handler;

QMessageBox::Icon qtIcon(IconeMensagem icone)
{
    switch (icone) {
    case IconeMensagem::Informacao:
        return QMessageBox::Information;
    case IconeMensagem::Exclamacao:
        return QMessageBox::Warning;
    case IconeMensagem::Erro:
        return QMessageBox::Critical;
    case IconeMensagem::Pergunta:
        return QMessageBox::Question;
    case IconeMensagem::Nenhum:
        break;
    }
    // Nenhum, and any value outside the enum, ends here with no icon.
    return QMessageBox::NoIcon;
}
}  // namespace

void setProgramTitle(const QString& title)
{
    g_title = title;
}
QString programTitle()
{
    return g_title;
}

bool mostraMensagem(QWidget* parent, const Mensagem& mensagem)
{
    // Working on a copy fills in the default title without touching the caller's message; the
    // handler sees the filled title too.
    Mensagem m = mensagem;
    if (m.titulo.isEmpty())
        m.titulo = g_title;
    // With a handler installed no box is shown, and its return is the answer, for OK boxes as
    // well.
    if (g_handler)
        return g_handler(m);
    QMessageBox box(qtIcon(m.icone), m.titulo, m.texto,
                    m.simNao ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // The buttons speak the program's language whatever translations the system has.
    if (m.simNao) {
        // The & before a letter marks that button's access key.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    }
    const int answer = box.exec();
    // An OK box gives true however it was closed; a Yes/No box gives true only for Yes.
    return !m.simNao || answer == QMessageBox::Yes;
}

void mensagemInformacao(QWidget* parent, const QString& titulo, const QString& texto)
{
    mostraMensagem(parent, {IconeMensagem::Informacao, titulo, texto, false});
}

void mensagemErro(QWidget* parent, const QString& titulo, const QString& texto)
{
    mostraMensagem(parent, {IconeMensagem::Erro, titulo, texto, false});
}

bool mensagemPergunta(QWidget* parent, const QString& titulo, const QString& texto)
{
    return mostraMensagem(parent, {IconeMensagem::Pergunta, titulo, texto, true});
}

void installMessageHandler(MessageHandler handler)
{
    g_handler = std::move(handler);
}

}  // namespace zev
