// The leave-field signal of a window's input controls: `saiu(control)` when the focus leaves a watched
// control for another control, by Tab, Shift+Tab, a click or a move made by the program. A message box
// or another window taking the activation (ActiveWindowFocusReason) and an opened menu or list
// (PopupFocusReason, or any move while a popup is open) are not a leave, so a message shown from a leave
// handler cannot bring the handler back when it closes.
//
// The signal is queued: it is delivered once the focus change has finished (the new control holds the
// focus), so a handler may show a message box or move the focus like any other event handler.
#pragma once

#include <QObject>

class QWidget;

namespace zev {

class SaidaCampo : public QObject {
    Q_OBJECT
  public:
    explicit SaidaCampo(QObject* parent = nullptr);

    void observa(QWidget* control);

    // Moves the focus to `control` without a leave for the control that loses it (the focus going back
    // to a field after a validation message: the user never left the other control).
    void moveFocoSemSaida(QWidget* control);

    // Delivers at once the leaves still queued. A button's action calls it first: a click that took
    // the focus from a box may come with its release before the queue is run, and the action must see
    // the box reformatted and the window recomputed, as the leave comes before the click.
    void entregaPendentes();

  Q_SIGNALS:
    void saiu(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool m_suspensa = false;
};

}  // namespace zev
