// "Taxa de Juros Efetiva": the effective-rate window. Every input box recomputes the three panels when
// it is left (calculaTaxaEfetiva); it shows no message at all. "Imprimir" prints what the window shows.
#pragma once

#include "calculators/core/TaxaEfetiva.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_TaxaEF : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_TaxaEF(QWidget* parent = nullptr,
                         const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* V_Original;
    CaixaTexto* IOF;
    CaixaTexto* TAC;
    Painel3D* V_Financiado;
    CaixaTexto* Prazo;
    CaixaTexto* Prestacao;
    Painel3D* Taxa_Mensal;
    Painel3D* Taxa_Anual;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    void Recalcula();
    void LimpaResultados();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;

  private:
    EntradaTaxaEfetiva entrada() const;
    ResultadoTaxaEfetiva resultadoMostrado() const;
    void mostra(const ResultadoTaxaEfetiva& resultado);
};

}  // namespace zev
