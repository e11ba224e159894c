// "Enter moves on": installed on a window, it turns Enter (and the keypad's Enter) pressed anywhere in
// the window into a move of the focus to the next control of the focus order, and swallows the key.
// Hidden and disabled controls are skipped by the focus chain itself. With selectText, a line edit
// that receives the focus this way gets its whole text selected.
#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace zev {

class EnterMoveFoco : public QObject {
    Q_OBJECT
  public:
    EnterMoveFoco(QWidget* window, bool selectText);

    // Turn the filter off and on for the whole window.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // While `control` has the focus, Enter is left to it (a typeable result text, say).
    void deixaEnterEm(QWidget* control) { m_deixaEnter.insert(control); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_window;
    bool m_selectText;
    bool m_enabled = true;
    QSet<const QWidget*> m_deixaEnter;
};

}  // namespace zev
