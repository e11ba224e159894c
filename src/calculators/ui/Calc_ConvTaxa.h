// "Conversão de Taxas": a monthly rate into the equivalent annual rate and an annual rate into the
// equivalent monthly rate, under compound interest. Each box converts into its own result when it is
// left (converteTaxa); "Imprimir" prints what the window shows.
#pragma once

#include "calculators/core/ConversaoTaxas.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_ConvTaxa : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_ConvTaxa(QWidget* parent = nullptr,
                           const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* iTaxa_m;    // monthly rate
    Painel3D* Resultado_A;  // its annual equivalent
    CaixaTexto* iTaxa_a;    // annual rate
    Painel3D* Resultado_M;  // its monthly equivalent
    Painel3D* prTaxa;
    Painel3D* plTaxa;
    Painel3D* prMeses;
    Painel3D* plMeses;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;

  private:
    void converte(SentidoConversao sentido, CaixaTexto* taxa, Painel3D* resultado);
};

}  // namespace zev
