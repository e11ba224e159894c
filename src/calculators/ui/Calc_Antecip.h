// "Pagamento Antecipado de Prestação": the early-payment window. Every input box recomputes the whole
// window when it is left (calculaPagamentoAntecipado); a first due date on or before the settlement
// date is reported at every such leave. The list of recalculated instalments `Text1` is read-only: it
// shows results, and "Imprimir" prints what the window shows.
#pragma once

#include "calculators/core/PagamentoAntecipado.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_Antecip : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Antecip(QWidget* parent = nullptr,
                          const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* Prestacao;
    CaixaTexto* Parcelas;
    Painel3D* TT_Prestacao;
    CaixaTexto* Hoje;
    CaixaTexto* Vencimento;
    CaixaTexto* Taxa_Mensal;
    QPlainTextEdit* Text1;
    Painel3D* Total;
    Painel3D* Abatimento;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    void Recalcula();
    void LimpaResultados();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;

  private:
    EntradaPagamentoAntecipado entrada() const;
    ResultadoPagamentoAntecipado resultadoMostrado() const;
    void mostra(const ResultadoPagamentoAntecipado& resultado);
};

}  // namespace zev
