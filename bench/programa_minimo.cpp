// The yardstick of the start-up comparison: a bare Qt program that shows a maximised main window with
// a menu bar, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Programa mínimo"));
    QMenu* menu = janela.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    menu->addAction(QStringLiteral("&Sair"), &app, &QApplication::quit);
    janela.menuBar()->addMenu(QStringLiteral("Aj&uda"));
    janela.showMaximized();
    janela.activateWindow();
    return QApplication::exec();
}
