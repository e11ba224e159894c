// "Devolução de Caução": the deposit-return window. Page 0 holds the contract and up to three unpaid
// rents; "Calcular" checks them (verificaEntradaCaucao), computes (calculaCaucao) and shows the result
// text on page 1; "Imprimir" prints that text as it stands, without computing again.
#pragma once

#include "indices/core/DevolucaoCaucao.h"
#include "janelas/JanelaCalculadora.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zev {

class Calc_Caucao : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Caucao(QWidget* parent = nullptr,
                         const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    QTabWidget* SSTab;
    CaixaTexto* V_Caucao;
    CaixaTexto* Deposito;
    CaixaTexto* Devolucao;
    QComboBox* CboIndiceCaucao;
    MatrizControles<Painel3D> Nr;
    MatrizControles<CaixaTexto> Vencimento;
    MatrizControles<CaixaTexto> Aluguel;
    MatrizControles<CaixaTexto> Multa;
    MatrizControles<QCheckBox> Juros_Calcula;
    QComboBox* CboIndiceAluguel;
    QPlainTextEdit* Text;
    QPushButton* Calcula;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void calcula() override;
    void aoAtivar() override;

  private:
    EntradaCaucao entrada() const;
    // Writes back what the checks changed: the rows stripped of blanks, a fine of 0 emptied.
    void mostraLinhas(const EntradaCaucao& e);
    QWidget* campo(CampoCaucao campo) const;
    void recusa(const QString& mensagem, QWidget* foco = nullptr);
};

}  // namespace zev
