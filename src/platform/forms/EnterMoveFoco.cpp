#include "platform/forms/EnterMoveFoco.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace zev {

EnterMoveFoco::EnterMoveFoco(QWidget* window, bool selectText)
    : QObject(window), m_window(window), m_selectText(selectText)
{
    // The filter sits on the application so that it sees keys of every child before the child does
    // (the window's key preview); it only acts for widgets inside its window.
    qApp->installEventFilter(this);
}

bool EnterMoveFoco::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_enabled || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
        return false;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != m_window && !m_window->isAncestorOf(focused)))
        return true;  // swallowed: nothing of ours has the focus
    if (m_deixaEnter.contains(focused))
        return false;
    QWidget* next = focused->nextInFocusChain();
    while (next && next != focused &&
           (!next->isVisibleTo(m_window) || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus) ||
            !m_window->isAncestorOf(next)))
        next = next->nextInFocusChain();
    if (next && next != focused) {
        next->setFocus(Qt::TabFocusReason);
        if (m_selectText)
            if (auto* edit = qobject_cast<QLineEdit*>(next))
                edit->selectAll();
    }
    return true;
}

}  // namespace zev
