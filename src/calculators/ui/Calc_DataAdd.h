// "Adição/Subtração de Data": a date plus or minus a quantity of days, weeks, months, years, hours,
// minutes or seconds. Leaving any of the four inputs recomputes the result (calculaAdicaoData);
// "Imprimir" recomputes, then prints what the window shows.
#pragma once

#include "calculators/core/AdicaoData.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_DataAdd : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_DataAdd(QWidget* parent = nullptr,
                          const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* Data;
    QComboBox* CboCalculo;
    QComboBox* CboIntervalo;
    CaixaTexto* Quantidade;
    Painel3D* Resultado;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    void CalculaData();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;

  private:
    EntradaAdicaoData entrada() const;
};

}  // namespace zev
