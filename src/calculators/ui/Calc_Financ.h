// "Calculadora Financeira": the annuity solver window. The user chooses the sought quantity with one
// of four options (or their labels), types the three other values and presses "Calcular"; the panel
// `Resultado` takes the place of the sought quantity's box and shows "?", the solved value
// (calculaFinanceira) or "*** ERRO ***". Leaving a box only reformats it; "Imprimir" prints what the
// window shows.
#pragma once

#include "calculators/core/CalculadoraFinanceira.h"
#include "janelas/JanelaCalculadora.h"

#include <QFont>
#include <array>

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
    RotuloClicavel* Label1;
    RotuloClicavel* Label2;
    RotuloClicavel* Label3;
    RotuloClicavel* Label4;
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

  private:
    // One option of SSPanel30 with its label, and the row of the quantity it seeks.
    struct OpcaoIncognita {
        QRadioButton* botao;
        RotuloClicavel* rotulo;
        CaixaTexto* caixa;
        int topo;
        Incognita incognita;
    };

    // The caption of `Resultado`, its font narrowed when the figure would not fit whole.
    void mostraResultado(const QString& caption);
    Incognita incognita() const;
    EntradaFinanceira entrada() const;

    std::array<OpcaoIncognita, 4> m_opcoes;
    QFont m_fonteResultado;
};

}  // namespace zev
