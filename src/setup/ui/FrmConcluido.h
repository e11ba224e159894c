// The installation-finished screen, shown by the installer after an installation that needs no restart
// and by the stand-alone program Concluido. Its button ends the program, first starting the installed
// main program when the tick box asks for it.
#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace zev {

// The program that shows the screen: the captions differ between the two.
enum class ProgramaConcluido { ZEVInstall, Concluido };

// The caption of the MDI parent that holds the screen in each program.
QString tituloMenuConcluido(ProgramaConcluido programa);

class frmConcuido : public QWidget {
    Q_OBJECT
  public:
    explicit frmConcuido(ProgramaConcluido programa, QWidget* parent = nullptr);

    // The command line of the program to start, set before the screen is shown.
    QString Caminho;

  Q_SIGNALS:
    // Fechar is done: the program ends.
    void encerrar();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void fechar();

    QCheckBox* m_check1;
    QPushButton* m_fechar;
};

}  // namespace zev
