// Labels used as buttons, each with a light-yellow hover twin: a copy of the label 30 twips right of
// and below it, in front of it, shown while the mouse is over the label and hidden again when the
// mouse moves over the bare window. A click on either emits the pair's clicado.
#pragma once

#include "platform/forms/RotuloClicavel.h"

#include <QList>
#include <QObject>
#include <functional>
#include <utility>

class QWidget;

namespace zev {

class RotulosGemeos : public QObject {
    Q_OBJECT
  public:
    // Owned by window, whose bare surface hides the twins.
    explicit RotulosGemeos(QWidget* window);

    // A label at left, top (twips) with its twin; the pair's click goes to onClick.
    RotuloClicavel* adiciona(const QString& caption, const QFont& font, int left, int top,
                             const QString& name, const QString& twinName, std::function<void()> onClick);
    // The same caption on a label and its twin, both resized to it.
    void defineTexto(RotuloClicavel* label, const QString& caption);
    RotuloClicavel* gemeo(RotuloClicavel* label) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_window;
    QList<std::pair<RotuloClicavel*, RotuloClicavel*>> m_pairs;
};

}  // namespace zev
