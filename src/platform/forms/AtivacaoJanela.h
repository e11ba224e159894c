// The Activate of a window: each time the window becomes the active window, its action (if any) runs,
// then the default mouse pointer comes back (a menu command sets the hourglass before it opens a
// window, and the window that opens or comes back to the front restores it).
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zev {

class AtivacaoJanela : public QObject {
    Q_OBJECT
  public:
    // Owned by `janela`.
    explicit AtivacaoJanela(QWidget* janela, std::function<void()> acao = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> m_acao;
};

}  // namespace zev
