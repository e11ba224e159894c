/*
 * Watches focus-out events of registered controls through an event filter and turns each one that
 * counts as a leave into a queued saiu signal. The filter never consumes the event, so the
 * controls still handle their own focus-out.
 */
#include "platform/forms/SaidaCampo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace zev {

SaidaCampo::SaidaCampo(QObject* parent) : QObject(parent) {}

void SaidaCampo::observa(QWidget* control)
{
    control->installEventFilter(this);
}

void SaidaCampo::moveFocoSemSaida(QWidget* control)
{
    // eventFilter reads this flag during the synchronous setFocus, so the focus-out raised inside
    // that call is ignored; the flag is cleared right after.
    m_suspensa = true;
    control->setFocus(Qt::OtherFocusReason);
    m_suspensa = false;
}

void SaidaCampo::entregaPendentes()
{
    // Sends only the MetaCall events posted to this object, which are the queued lambdas that
    // eventFilter posts.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool SaidaCampo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || m_suspensa)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // A list opening its popup moves the focus into it with a plain reason as well.
    if (QApplication::activePopupWidget())
        return false;
    // The QPointer lets the queued lambda see whether the control was destroyed before delivery;
    // in that case nothing is emitted.
    QPointer<QWidget> control = qobject_cast<QWidget*>(watched);
    if (!control)
        return false;
    QMetaObject::invokeMethod(
        this,
        [this, control] {
            if (control)
                Q_EMIT saiu(control);
        },
        Qt::QueuedConnection);
    return false;
}

}  // namespace zev
