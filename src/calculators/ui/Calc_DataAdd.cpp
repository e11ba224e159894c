/*
 * Builds the date-addition form on a five-row grid: a date box, two lists choosing the operation
 * and the time unit, a quantity box and a result panel, each under a right-aligned caption. On
 * leaving, aoSairDoCampo first rewrites the quantity text when that box was left. It then
 * recomputes the result through calculaAdicaoData from the date text, both list indices and the
 * quantity text.
 */
#include "calculators/ui/Calc_DataAdd.h"

#include <QComboBox>
#include <QPushButton>

namespace zev {

namespace {

// Rows in twips: a caption panel, then the input or the result.
constexpr int kLegendaLeft = 2055;
constexpr int kLegendaLargura = 4110;
constexpr int kCampoLeft = 6165;
constexpr int kCampoLargura = 3165;
constexpr int kAltura = 420;
constexpr int kPrimeiraLinha = 1410;
constexpr int kPasso = 600;

constexpr int topo(int linha)
{
    // Row n starts at 1410 + n * 600 twips, so the result row (4) starts at 3810.
    return kPrimeiraLinha + linha * kPasso;
}

QRect legenda(int linha)
{
    // The caption ends at 2055 + 4110 = 6165, exactly where the field begins.
    return QRect(kLegendaLeft, topo(linha), kLegendaLargura, kAltura);
}

QRect campo(int linha)
{
    return QRect(kCampoLeft, topo(linha), kCampoLargura, kAltura);
}

}  // namespace

Calc_DataAdd::Calc_DataAdd(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_DataAdd"), Variante{SelecaoFoco::PorTeclas, true}, regional,
                        parent)
{
    // Captions end with two blanks, off the control on their right.
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    painel(QStringLiteral("Data (dd/mm/aaaa)  "), legenda(0), direita);
    Data = caixa(QStringLiteral("Data"), campo(0), TipoCampo::Data, 10, Qt::AlignHCenter);
    painel(QStringLiteral("Operação a ser efetuada  "), legenda(1), direita);
    CboCalculo = lista(QStringLiteral("CboCalculo"), campo(1), kItensCalculo);
    painel(QStringLiteral("Intervalo de Tempo desejado  "), legenda(2), direita);
    CboIntervalo = lista(QStringLiteral("CboIntervalo"), campo(2), kItensIntervalo);
    painel(QStringLiteral("Quantidade  "), legenda(3), direita);
    // Reformatted by the window (a quantity of 0 empties the box); selects nothing on the focus.
    Quantidade = caixa(QStringLiteral("Quantidade"), campo(3), TipoCampo::Texto, 7, Qt::AlignHCenter);
    Quantidade->setSelecaoFoco(SelecaoFoco::Nenhuma);
    painel(QStringLiteral("Resultado  "), legenda(4), direita);
    Resultado = painelResultado(QStringLiteral("Resultado"), campo(4), Qt::AlignCenter);

    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    defineOrdemFoco({Data, CboCalculo, CboIntervalo, Quantidade, BT_Imprime, BT_Abandona});

    carrega();
}

void Calc_DataAdd::aoSairDoCampo(QWidget* campo)
{
    if (campo == Quantidade) {
        // The quantity is reformatted before CalculaData, so the computation sees the rewritten
        // text. The box is updated only when the text changed.
        const QString texto = reformataQuantidade(Quantidade->text(), regional());
        if (texto != Quantidade->text())
            Quantidade->setText(texto);
    }
    CalculaData();
}

void Calc_DataAdd::CalculaData()
{
    Resultado->setCaption(calculaAdicaoData(entrada(), regional()));
}

std::optional<PedidoImpressao> Calc_DataAdd::pedidoImpressao()
{
    // Unlike the other windows, printing recomputes first, so the report carries a result for the
    // current inputs.
    CalculaData();
    return PedidoImpressao{kTituloAdicaoData, textoRelatorioAdicaoData(entrada(), Resultado->caption())};
}

EntradaAdicaoData Calc_DataAdd::entrada() const
{
    // The list indices are passed as they are. QComboBox gives -1 when nothing is selected.
    return {Data->text(), CboCalculo->currentIndex(), CboIntervalo->currentIndex(), Quantidade->text()};
}

}  // namespace zev
