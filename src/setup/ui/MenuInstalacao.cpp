/*
 * Menu is a fixed-size window whose grey MDI area shows each screen as a borderless subwindow,
 * placed at the top left and the size of the screen.
 */
#include "setup/ui/MenuInstalacao.h"

#include "platform/forms/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zev {

Menu::Menu(const QString& caption, QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setWindowTitle(caption);
    setFixedSize(twipsSize(8985, 6765));
    m_area->setBackground(QColor(0xC0, 0xC0, 0xC0));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(m_area);
}

QMdiSubWindow* Menu::mostraFilho(QWidget* child, int dy)
{
    QMdiSubWindow* sub = m_area->addSubWindow(child, Qt::FramelessWindowHint);
    // Closing the subwindow deletes it along with the screen it holds.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(QRect(QPoint(0, dy), child->size()));
    sub->show();
    m_area->setActiveSubWindow(sub);
    return sub;
}

}  // namespace zev
