// "Calculadora Financeira": the annuity solver window. The user chooses the sought quantity with one
// of four options (or their labels), types the three other values and presses "Calcular"; the panel
// `Resultado` takes the place of the sought quantity's box and shows "?", the solved value
// (calculaFinanceira) or "*** ERRO ***". Leaving a box only reformats it; "Imprimir" prints what the
// window shows.
#pragma once

#include "calculators/core/CalculadoraFinanceira.h"
#include "calculators/ui/JanelaCalculadora.h"

#include <array>

class QRadioButton;

namespace zev {

class Calc_Financ : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Financ(QWidget* parent = nullptr,
                         const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    Painel3D* SSPanel3;
    Painel3D* SSPanel30;
    QRadioButton* Calc_Taxa;
    QRadioButton* Calc_Tempo;
    QRadioButton* Calc_Parcela;
    QRadioButton* Calc_ValorPresente;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    Painel3D* SSPanel1;
    CaixaTexto* iTaxa;
    CaixaTexto* iMeses;
    CaixaTexto* iParcela;
    CaixaTexto* iValorPresente;
    Painel3D* Resultado;
    QPushButton* Calcula;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    // The layout for the chosen option: its label green, its box hidden and `Resultado` showing "?"
    // in that row, the focus in the first given box; with no option, the boxes and `Resultado` hidden.
    void AjustaOpcao();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void calcula() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One option of SSPanel30 with its label, and the row of the quantity it seeks.
    struct Opcao {
        QRadioButton* botao;
        QLabel* rotulo;
        CaixaTexto* caixa;
        int topo;
        Incognita incognita;
    };

    Incognita incognita() const;
    EntradaFinanceira entrada() const;

    std::array<Opcao, 4> m_opcoes;
};

}  // namespace zev
