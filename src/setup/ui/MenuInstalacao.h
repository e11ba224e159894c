// Menu, the MDI parent of the setup screens: the installer's screens and the finished screen are its
// borderless children, in the installer and in Concluido alike.
#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace zev {

class Menu : public QMainWindow {
    Q_OBJECT
  public:
    explicit Menu(const QString& caption = QStringLiteral("Instalação do ZEV 7KQ"),
                  QWidget* parent = nullptr);
    // Shows a window as a borderless child at 0, 0 (plus dy pixels), filling the parent.
    QMdiSubWindow* mostraFilho(QWidget* child, int dy = 0);
    QMdiArea* area() const { return m_area; }

  private:
    QMdiArea* m_area;
};

}  // namespace zev
