// "Reajuste de Aluguel": the rent readjustment window. Load lists the monthly percent series of the data
// folder; "Calcular" checks the inputs and writes the result text (calculaReajusteAluguel); "Imprimir"
// computes again and prints what the result box then holds.
#pragma once

#include "indices/core/ReajusteAluguel.h"
#include "janelas/JanelaCalculadora.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace zev {

class Calc_Aluguel : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Aluguel(QWidget* parent = nullptr,
                          const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* Data;
    CaixaTexto* Aluguel;
    QComboBox* CboPeriodo;
    QComboBox* CboIndice;  // the file of each series behind its description
    QPlainTextEdit* Text;
    QPushButton* Calcular;
    QPushButton* BT_Imprime;
    QPushButton* Sair;

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;
    void calcula() override;

  private:
    // The whole click of "Calcular"; false when the index table could not be read.
    bool executaCalculo();
    EntradaReajusteAluguel entrada() const;
    // The result box's text with every line ended by CR LF.
    QString textoMostrado() const;

    bool m_aluguelRecusado = false;  // the leave of Aluguel has just shown "Valor muito grande!"
};

}  // namespace zev
