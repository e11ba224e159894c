// "Pagamento de Prestação em Atraso": the late-instalment window. Every input box recomputes the
// whole window when it is left (calculaPrestacaoAtraso); "Imprimir" prints what the window shows.
#pragma once

#include "calculators/core/PrestacaoAtraso.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_PA : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_PA(QWidget* parent = nullptr,
                     const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* Prestacao;
    CaixaTexto* Vencimento;
    CaixaTexto* Pagamento;
    CaixaTexto* Pago;
    Painel3D* Atraso;
    Painel3D* Multa;
    Painel3D* Juros;
    Painel3D* Prestacao_Correta;
    Painel3D* SSPanel19;
    Painel3D* Diferenca;
    Painel3D* Indebito;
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
    EntradaPrestacaoAtraso entrada() const;
    ResultadoPrestacaoAtraso resultadoMostrado() const;
    void mostra(const ResultadoPrestacaoAtraso& resultado);
};

}  // namespace zev
