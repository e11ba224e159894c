// "Financiamento de Veículos": the vehicle-financing window. A tab control holds the parameters (page 0)
// and the result text (page 1). The panel "Total do Financiamento" follows the amount boxes as they are
// left and the entry kind as it changes; "Calcular" checks every input and computes
// (calculaFinanciamentoVeiculo); "Imprimir" prints the result text of the last successful computation.
#pragma once

#include "calculators/core/FinanciamentoVeiculo.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_Veiculo : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Veiculo(QWidget* parent = nullptr,
                          const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    QTabWidget* SSTab;
    QComboBox* CboSistema;
    CaixaTexto* V_Original;
    QComboBox* CboEntrada;
    CaixaTexto* V_Entrada;
    CaixaTexto* V_IOF;
    CaixaTexto* V_TAC;
    Painel3D* V_Financiado;
    CaixaTexto* Taxa_Mensal;
    CaixaTexto* Prazo;
    QPlainTextEdit* Text;
    QPushButton* Calcula;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    // Rewrites the panel "Total do Financiamento" from the amount boxes and the entry kind.
    void CalculaTotal();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;
    void calcula() override;
    void aoAtivar() override;

  private:
    EntradaVeiculo entrada() const;
    QWidget* controleDoErro(ErroVeiculo erro) const;
};

}  // namespace zev
