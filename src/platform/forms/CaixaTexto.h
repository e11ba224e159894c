// The input box of the calculator windows: a line edit with
// - a typing limit that bounds only what the user types; text set by the program (a reformatted amount
//   may be longer than what can be typed) is kept whole, and the user can still delete from it;
// - the selection it makes when it receives the focus: none (the caret stays where the Tab or the
//   click put it), by keys (End then Shift+Home, handled after the current event, so a click that gave
//   the focus does not undo it; the caret ends at the start) or by range (start 0, the whole length,
//   at once; a click that gave the focus then places the caret).
#pragma once

#include <QLineEdit>

namespace zev {

enum class SelecaoFoco { Nenhuma, PorTeclas, PorFaixa };

class CaixaTexto : public QLineEdit {
    Q_OBJECT
  public:
    explicit CaixaTexto(QWidget* parent = nullptr, SelecaoFoco selecao = SelecaoFoco::Nenhuma);

    // 0: no limit.
    void setLimiteDigitacao(int characters);
    int limiteDigitacao() const { return m_limit; }

    void setSelecaoFoco(SelecaoFoco selecao) { m_selecao = selecao; }
    SelecaoFoco selecaoFoco() const { return m_selecao; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    // Every way the user can put text into the box passes the typing limit.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    class LimiteDigitacao;
    template <typename Handler> void asUserEdit(Handler handler);

    int m_limit = 0;
    SelecaoFoco m_selecao;
    bool m_userEdit = false;
    QString m_textBeforeEdit;
};

}  // namespace zev
