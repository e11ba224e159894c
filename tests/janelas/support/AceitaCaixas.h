// Real message boxes answered as a user answers them: from the moment it is made until it is stopped or
// destroyed, every box that comes up is activated if it does not hold the activation yet, then accepted
// and counted.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace zev::teste {

class AceitaCaixas {
  public:
    AceitaCaixas()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (QApplication::activeWindow() != box) {
                box->activateWindow();
                return;
            }
            ++m_caixas;
            box->accept();
        });
        m_timer.start(10);
    }

    void para() { m_timer.stop(); }
    // The boxes accepted so far.
    int caixas() const { return m_caixas; }

  private:
    QTimer m_timer;
    int m_caixas = 0;
};

}  // namespace zev::teste
