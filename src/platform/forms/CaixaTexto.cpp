#include "platform/forms/CaixaTexto.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace zev {

// Refuses a user edit that makes the text longer than both the limit and the text before the edit;
// accepts every text the program sets. (QLineEdit's maximum length would cut the program's texts too.)
class CaixaTexto::LimiteDigitacao : public QValidator {
  public:
    explicit LimiteDigitacao(CaixaTexto* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int&) const override
    {
        if (!m_box->m_userEdit || m_box->m_limit == 0 || input.size() <= m_box->m_limit ||
            input.size() <= m_box->m_textBeforeEdit.size())
            return Acceptable;
        return Invalid;
    }

  private:
    CaixaTexto* m_box;
};

CaixaTexto::CaixaTexto(QWidget* parent, SelecaoFoco selecao) : QLineEdit(parent), m_selecao(selecao)
{
    setValidator(new LimiteDigitacao(this));
}

void CaixaTexto::setLimiteDigitacao(int characters)
{
    m_limit = std::max(characters, 0);
}

template <typename Handler> void CaixaTexto::asUserEdit(Handler handler)
{
    QPointer<CaixaTexto> self(this);
    const bool outer = !m_userEdit;
    if (outer) {
        m_userEdit = true;
        m_textBeforeEdit = text();
    }
    handler();
    if (self && outer)
        m_userEdit = false;
}

void CaixaTexto::keyPressEvent(QKeyEvent* event)
{
    asUserEdit([&] { QLineEdit::keyPressEvent(event); });
}

void CaixaTexto::inputMethodEvent(QInputMethodEvent* event)
{
    asUserEdit([&] { QLineEdit::inputMethodEvent(event); });
}

void CaixaTexto::contextMenuEvent(QContextMenuEvent* event)
{
    asUserEdit([&] { QLineEdit::contextMenuEvent(event); });
}

void CaixaTexto::mouseReleaseEvent(QMouseEvent* event)
{
    asUserEdit([&] { QLineEdit::mouseReleaseEvent(event); });
}

void CaixaTexto::dropEvent(QDropEvent* event)
{
    asUserEdit([&] { QLineEdit::dropEvent(event); });
}

void CaixaTexto::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (m_selecao) {
    case SelecaoFoco::Nenhuma:
        // QLineEdit selects everything when tabbed into; this box keeps only the caret.
        if (hasSelectedText())
            deselect();
        break;
    case SelecaoFoco::PorFaixa:
        setSelection(0, static_cast<int>(text().size()));
        break;
    case SelecaoFoco::PorTeclas: {
        QPointer<CaixaTexto> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->hasFocus())
                return;
            self->end(false);
            self->home(true);
        });
        break;
    }
    }
}

}  // namespace zev
