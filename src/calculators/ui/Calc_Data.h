// "Intervalo entre Datas": the interval between two dates in seven units. Leaving either date box
// recomputes the counts (calculaIntervalos); "Imprimir" prints what the window shows.
#pragma once

#include "calculators/core/IntervaloDatas.h"
#include "janelas/JanelaCalculadora.h"

namespace zev {

class Calc_Data : public JanelaCalculadora {
    Q_OBJECT
  public:
    explicit Calc_Data(QWidget* parent = nullptr,
                       const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    CaixaTexto* Data1;
    CaixaTexto* Data2;
    Painel3D* P_Anos;
    Painel3D* P_Meses;
    Painel3D* P_Semanas;
    Painel3D* P_Dias;
    Painel3D* P_Horas;
    Painel3D* P_Minutos;
    Painel3D* P_Segundos;
    QPushButton* BT_Imprime;
    QPushButton* BT_Abandona;

    void CalculaIntervalos();
    void LimpaIntervalos();

  protected:
    std::optional<PedidoImpressao> pedidoImpressao() override;
    void aoSairDoCampo(QWidget* campo) override;

  private:
    EntradaIntervaloDatas entrada() const;
    ResultadoIntervaloDatas resultadoMostrado() const;
    void mostra(const ResultadoIntervaloDatas& resultado);
};

}  // namespace zev
