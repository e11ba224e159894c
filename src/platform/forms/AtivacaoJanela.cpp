/*
 * Runs a window's action each time the window is activated, through an event filter it installs on
 * that window, then restores the default pointer.
 */
#include "platform/forms/AtivacaoJanela.h"

#include "platform/forms/Ponteiro.h"

#include <QEvent>
#include <QWidget>

namespace zev {

AtivacaoJanela::AtivacaoJanela(QWidget* janela, std::function<void()> acao)
    : QObject(janela), m_acao(std::move(acao))
{
    janela->installEventFilter(this);
}

bool AtivacaoJanela::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_acao)
            m_acao();
        setDefaultPointer();
    }
    // Returning false lets the window still handle its activation.
    return false;
}

}  // namespace zev
