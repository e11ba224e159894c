// "Atualização Monetária com Taxa Fixa": an amount updated at a fixed monthly rate, simple and compound
// interest side by side. Leaving any of the three input boxes recomputes the whole table
// (calculaAtualizacaoTaxaFixa); "Imprimir" prints what the window shows.
#pragma once

#include "calculators/core/AtualizacaoTaxaFixa.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_Atual : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Atual(QWidget* parent = nullptr,
                        const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    // Simple-interest column: the three inputs and their results.
    CaixaTexto* S_Taxa_Mensal;
    Painel3D* S_Taxa_Anual;
    CaixaTexto* S_Valor;
    CaixaTexto* S_Prazo;
    Painel3D* S_Resultado_Taxa;
    Painel3D* S_Juros;
    Painel3D* S_Atualizado;
    // Compound-interest column: copies of the inputs and the results.
    Painel3D* C_Taxa_Mensal;
    Painel3D* C_Taxa_Anual;
    Painel3D* C_Valor;
    Painel3D* C_Prazo;
    Painel3D* C_Resultado_Taxa;
    Painel3D* C_Juros;
    Painel3D* C_Atualizado;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    void Recalcula();
    void LimpaResultados();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;

  private:
    EntradaAtualizacaoTaxaFixa entrada() const;
    ResultadoAtualizacaoTaxaFixa resultadoMostrado() const;
    void mostra(const ResultadoAtualizacaoTaxaFixa& resultado);
};

}  // namespace zev
