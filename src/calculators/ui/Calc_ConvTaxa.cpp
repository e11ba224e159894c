/*
 * Builds two independent compound-interest conversions under one title. Each section has a
 * heading, an input-rate row and a result row. Leaving a box runs converte for that box's section
 * only. converte passes the typed text and the current result to converteTaxa, then writes back
 * the rate text when it changed and always writes the new result. Printing reads the two boxes and
 * the two panels as shown.
 */
#include "calculators/ui/Calc_ConvTaxa.h"

#include <QPushButton>

namespace zev {

namespace {

// Two sections under one heading, in twips: a section heading, then rows of caption panel, value cell
// and unit panel.
constexpr JanelaCalculadora::Colunas kColunas{2940, 3255, 6240, 1545, 7830, 645, 420};
// The title and section headings span 2940 to 8475, which is 7830 + 645, the right edge of the
// unit column.
constexpr int kLarguraTitulo = 5535;
constexpr int kAlturaSecao = 435;

}  // namespace

Calc_ConvTaxa::Calc_ConvTaxa(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_ConvTaxa"), Variante{SelecaoFoco::PorFaixa, false}, regional,
                        parent)
{
    const int left = kColunas.legendaLeft;
    const QString porCento = QStringLiteral("%");
    painel(QStringLiteral("JUROS COMPOSTOS"), QRect(left, 1800, kLarguraTitulo, 555), Qt::AlignCenter);

    painel(QStringLiteral("Taxa Mensal para Anual"), QRect(left, 2460, kLarguraTitulo, kAlturaSecao),
           Qt::AlignCenter);
    // Rows sit 540 twips apart within each section: heading 2460, rows 3000 and 3540; heading
    // 4080, rows 4620 and 5160.
    const LinhaEntrada mensal = linhaEntrada(kColunas, 3000, QStringLiteral("Taxa Mensal  "),
                                             QStringLiteral("iTaxa_m"), TipoCampo::Taxa, 10, porCento);
    iTaxa_m = mensal.caixa;
    prTaxa = mensal.legenda;
    plTaxa = mensal.unidade;
    const LinhaResultado anualEquivalente = linhaResultado(
        kColunas, 3540, QStringLiteral("Taxa Anual Equivalente  "), QStringLiteral("Resultado_A"), porCento);
    Resultado_A = anualEquivalente.resultado;

    painel(QStringLiteral("Taxa Anual para Mensal"), QRect(left, 4080, kLarguraTitulo, kAlturaSecao),
           Qt::AlignCenter);
    const LinhaEntrada anual = linhaEntrada(kColunas, 4620, QStringLiteral("Taxa Anual  "),
                                            QStringLiteral("iTaxa_a"), TipoCampo::Taxa, 10, porCento);
    iTaxa_a = anual.caixa;
    prMeses = anual.legenda;
    plMeses = anual.unidade;
    const LinhaResultado mensalEquivalente = linhaResultado(
        kColunas, 5160, QStringLiteral("Taxa Mensal Equivalente  "), QStringLiteral("Resultado_M"), porCento);
    Resultado_M = mensalEquivalente.resultado;

    // The captions end in blanks that keep them off the value cells: they are right-aligned.
    for (Painel3D* legenda : {prTaxa, anualEquivalente.legenda, prMeses, mensalEquivalente.legenda})
        legenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // linhaEntrada was given only the box's name, so the caption and unit panels of the two input
    // rows are named here.
    prTaxa->setObjectName(QStringLiteral("prTaxa"));
    plTaxa->setObjectName(QStringLiteral("plTaxa"));
    prMeses->setObjectName(QStringLiteral("prMeses"));
    plMeses->setObjectName(QStringLiteral("plMeses"));

    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    defineOrdemFoco({iTaxa_m, iTaxa_a, BT_Imprime, BT_Abandona});

    carrega();
}

void Calc_ConvTaxa::aoSairDoCampo(QWidget* campo)
{
    // Only the two rate boxes trigger a conversion. Any other widget changes nothing.
    if (campo == iTaxa_m)
        converte(SentidoConversao::MensalParaAnual, iTaxa_m, Resultado_A);
    else if (campo == iTaxa_a)
        converte(SentidoConversao::AnualParaMensal, iTaxa_a, Resultado_M);
}

// Only the section of the box that was left changes.
void Calc_ConvTaxa::converte(SentidoConversao sentido, CaixaTexto* taxa, Painel3D* resultado)
{
    const ConversaoTaxa c = converteTaxa(sentido, taxa->text(), resultado->caption(), regional());
    // The box is rewritten only when converteTaxa returned a different text.
    if (c.taxa != taxa->text())
        taxa->setText(c.taxa);
    resultado->setCaption(c.resultado);
}

std::optional<PedidoImpressao> Calc_ConvTaxa::pedidoImpressao()
{
    // The four texts are passed in screen order: monthly rate, its annual equivalent, annual rate,
    // its monthly equivalent.
    return PedidoImpressao{kTituloConversaoTaxas,
                           textoRelatorioConversaoTaxas({iTaxa_m->text(), Resultado_A->caption(),
                                                         iTaxa_a->text(), Resultado_M->caption()})};
}

}  // namespace zev
