// A caption that answers a click, as the labels beside option buttons do: it emits `clicado` on a
// left-button release inside it. It never takes the focus; its colours are the window's to set.
#pragma once

#include <QColor>
#include <QLabel>

namespace zev {

class RotuloClicavel : public QLabel {
    Q_OBJECT
  public:
    explicit RotuloClicavel(const QString& caption = {}, QWidget* parent = nullptr);

    void setCorTexto(const QColor& cor);
    void setCorFundo(const QColor& cor);
    QColor corTexto() const;

  Q_SIGNALS:
    void clicado();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zev
