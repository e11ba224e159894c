// The installer's progress screen: the step text, a percent bar whose fill grows 58 twips a percent,
// and a showcase of the suite's areas that changes every 20 %.
#pragma once

#include "setup/installer/SequenciaInstalacao.h"

#include <QWidget>

class QLabel;

namespace zev {

class frmImagens : public QWidget, public AcompanhamentoInstalacao {
    Q_OBJECT
  public:
    // pastaInstalador: the medium, whose App folder holds the showcase pictures.
    explicit frmImagens(const QString& pastaInstalador,
                        int totalDeArquivos = ValoresInstalador().TotalDeArquivos, QWidget* parent = nullptr);

    void MostraProgresso(int percent, const QString& step) override;
    void MostraProgressoPorArquivos(int count, const QString& step) override;
    void processaEventos() override;
    void mostraMensagem(const QString& text) override;
    void bipe() override;

    // Shows the showcase entry of the percent's band (below 20 the first, from 80 the fifth).
    void AtualizaVitrine(int percent);

  private:
    QLabel* rotulo(const QString& name, double points, int left, int top);

    int m_totalDeArquivos;
    QLabel* m_lblZev;
    QLabel* m_lblProgresso;
    QLabel* m_lblProgresso2;
    QLabel* m_lblInfo;
    QLabel* m_titulo;
    QLabel* m_label1;
    QLabel* m_texto;
    QLabel* m_vitrine[5];
};

}  // namespace zev
