/*
 * Builds the effective-rate window as eight rows: five input boxes and three result panels
 * (financed total, monthly rate and yearly rate). Leaving any box calls Recalcula, which passes
 * the five box texts to calculaTaxaEfetiva and writes the result with mostra. resultadoMostrado
 * reads the three panels back so the printed report matches the screen.
 */
#include "calculators/ui/Calc_TaxaEF.h"

#include <QPushButton>

namespace zev {

namespace {

// Rows in twips: caption panel (wide enough for the longest caption), field, unit panel.
constexpr JanelaCalculadora::Colunas kColunas{240, 6060, 6315, 1995, 8325, 2820, 390};
constexpr int kPrimeiraLinha = 1230;
constexpr int kPasso = 540;
// topo(n) = 1230 + 540·n; the last row (7) is at 1230 + 3780 = 5010.
constexpr int topo(int linha)
{
    return kPrimeiraLinha + linha * kPasso;
}

}  // namespace

Calc_TaxaEF::Calc_TaxaEF(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_TaxaEF"), Variante{SelecaoFoco::PorFaixa, false}, regional,
                        parent)
{
    const QString reais = QStringLiteral("R$");
    // The leading spaces in each caption indent the text inside its left-aligned caption panel.
    V_Original = linhaEntrada(kColunas, topo(0), QStringLiteral("   Valor do Financiamento/Empréstimo"),
                              QStringLiteral("V_Original"), TipoCampo::Valor, 14, reais)
                     .caixa;
    IOF = linhaEntrada(kColunas, topo(1),
                       QStringLiteral("   Valor do IOF - Imposto sobre Operações Financeiras"),
                       QStringLiteral("IOF"), TipoCampo::Valor, 14, reais)
              .caixa;
    TAC = linhaEntrada(kColunas, topo(2), QStringLiteral("   Valor da TAC - Tarifa de Abertura de Crédito"),
                       QStringLiteral("TAC"), TipoCampo::Valor, 14, reais)
              .caixa;
    // This panel sits between the inputs in row 3, but the focus order skips it and goes from TAC
    // to Prazo.
    V_Financiado =
        linhaResultado(kColunas, topo(3), QStringLiteral("   Valor Total do Financiamento/Empréstimo"),
                       QStringLiteral("V_Financiado"), reais)
            .resultado;
    Prazo = linhaEntrada(kColunas, topo(4), QStringLiteral("   Prazo do Financiamento (em meses)"),
                         QStringLiteral("Prazo"), TipoCampo::Inteiro, 4, QStringLiteral("meses"))
                .caixa;
    Prestacao = linhaEntrada(kColunas, topo(5), QStringLiteral("   Valor da Prestação Mensal"),
                             QStringLiteral("Prestacao"), TipoCampo::Valor, 14, reais)
                    .caixa;
    Taxa_Mensal = linhaResultado(kColunas, topo(6), QStringLiteral("   Taxa Efetiva de Juros (ao mês)"),
                                 QStringLiteral("Taxa_Mensal"), QStringLiteral("% ao mês"))
                      .resultado;
    Taxa_Anual = linhaResultado(kColunas, topo(7), QStringLiteral("   Taxa Efetiva de Juros (ao ano)"),
                                QStringLiteral("Taxa_Anual"), QStringLiteral("% ao ano"))
                     .resultado;

    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    defineOrdemFoco({V_Original, IOF, TAC, Prazo, Prestacao, BT_Imprime, BT_Abandona});

    carrega();
}

void Calc_TaxaEF::aoSairDoCampo(QWidget*)
{
    // Recomputes for any box, whichever one was left.
    Recalcula();
}

void Calc_TaxaEF::LimpaResultados()
{
    // A default-constructed result is written through mostra, replacing all three panels.
    mostra(ResultadoTaxaEfetiva{});
}

// The computation starts from the cleared panels (LimpaResultados) and fills what the inputs allow.
void Calc_TaxaEF::Recalcula()
{
    mostra(calculaTaxaEfetiva(entrada(), regional()));
}

std::optional<PedidoImpressao> Calc_TaxaEF::pedidoImpressao()
{
    // Prints the panels' current captions, not a fresh computation.
    return PedidoImpressao{kTituloTaxaEfetiva, textoRelatorioTaxaEfetiva(entrada(), resultadoMostrado())};
}

EntradaTaxaEfetiva Calc_TaxaEF::entrada() const
{
    return {V_Original->text(), IOF->text(), TAC->text(), Prazo->text(), Prestacao->text()};
}

ResultadoTaxaEfetiva Calc_TaxaEF::resultadoMostrado() const
{
    // Reads back from the same three panels that mostra writes.
    return {V_Financiado->caption(), Taxa_Mensal->caption(), Taxa_Anual->caption()};
}

void Calc_TaxaEF::mostra(const ResultadoTaxaEfetiva& r)
{
    V_Financiado->setCaption(r.vFinanciado);
    Taxa_Mensal->setCaption(r.taxaMensal);
    Taxa_Anual->setCaption(r.taxaAnual);
}

}  // namespace zev
