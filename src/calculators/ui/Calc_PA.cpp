/*
 * Builds the late-instalment window as fourteen rows: four input boxes, eight result panels and
 * two heading rows. Leaving any box calls Recalcula, which passes the four box texts to
 * calculaPrestacaoAtraso and writes the result to every panel with mostra. That includes the
 * "Diferença" caption panel SSPanel19, whose text also comes from the result. For printing,
 * resultadoMostrado reads the panels back, so the report matches what the window shows.
 */
#include "calculators/ui/Calc_PA.h"

#include <QPushButton>

namespace zev {

namespace {

// Rows in twips: caption panel, field, unit panel.
constexpr JanelaCalculadora::Colunas kColunas{690, 5055, 5760, 1995, 7770, 3165, 390};
constexpr int kPrimeiraLinha = 960;
constexpr int kPasso = 405;
// topo(n) = 960 + 405·n; for example, the last row (13) is at 960 + 5265 = 6225.
constexpr int topo(int linha)
{
    return kPrimeiraLinha + linha * kPasso;
}

}  // namespace

Calc_PA::Calc_PA(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_PA"), Variante{SelecaoFoco::PorTeclas, true}, regional, parent)
{
    const QString reais = QStringLiteral("R$");
    const QString unidadeData = QStringLiteral("dd/mm/aaaa");
    Prestacao = linhaEntrada(kColunas, topo(0), QStringLiteral("Valor Original da Prestação"),
                             QStringLiteral("Prestacao"), TipoCampo::Valor, 14, reais, kMascaraValorBranco)
                    .caixa;
    Vencimento = linhaEntrada(kColunas, topo(1), QStringLiteral("Data do seu Vencimento"),
                              QStringLiteral("Vencimento"), TipoCampo::Data, 10, unidadeData)
                     .caixa;
    Pagamento = linhaEntrada(kColunas, topo(2), QStringLiteral("Data do Pagamento"),
                             QStringLiteral("Pagamento"), TipoCampo::Data, 10, unidadeData)
                    .caixa;
    Atraso = linhaResultado(kColunas, topo(3), QStringLiteral("Número de dias em atraso"),
                            QStringLiteral("Atraso"), QStringLiteral("Dias"))
                 .resultado;
    Multa = linhaResultado(kColunas, topo(4), QStringLiteral("Multa de 2% (Lei nº 8.078/90)"),
                           QStringLiteral("Multa"), reais)
                .resultado;
    Juros = linhaResultado(kColunas, topo(5), QStringLiteral("Juros de 1% ao mês (Lei nº 5.172/66)"),
                           QStringLiteral("Juros"), reais)
                .resultado;
    Prestacao_Correta = linhaResultado(kColunas, topo(6), QStringLiteral("Valor Correto a Pagar"),
                                       QStringLiteral("Prestacao_Correta"), reais)
                            .resultado;
    // Rows 7 and 11 are headings only and store no widget.
    linhaTitulo(kColunas, topo(7), QStringLiteral("Cálculo da Diferença"));
    Pago = linhaEntrada(kColunas, topo(8), QStringLiteral("Valor Real Pago"), QStringLiteral("Pago"),
                        TipoCampo::Valor, 14, reais, kMascaraValorBranco)
               .caixa;
    // The caption panel of this row is kept as SSPanel19 because mostra and resultadoMostrado
    // rewrite and read its caption through legendaDiferenca.
    const LinhaResultado diferenca =
        linhaResultado(kColunas, topo(9), QStringLiteral("Diferença"), QStringLiteral("Diferenca"), reais);
    SSPanel19 = diferenca.legenda;
    SSPanel19->setObjectName(QStringLiteral("SSPanel19"));
    Diferenca = diferenca.resultado;
    Indebito = linhaResultado(kColunas, topo(10), QStringLiteral("Diferença com Repetição do Indébito"),
                              QStringLiteral("Indebito"), reais)
                   .resultado;
    linhaTitulo(kColunas, topo(11), QStringLiteral("Taxa de Juros de acordo com o Valor Pago"));
    Taxa_Mensal = linhaResultado(kColunas, topo(12), QStringLiteral("Taxa de Juros Real Praticada ao Mês"),
                                 QStringLiteral("Taxa_Mensal"), QStringLiteral("% ao mês"))
                      .resultado;
    Taxa_Anual = linhaResultado(kColunas, topo(13), QStringLiteral("Taxa de Juros Real Praticada ao Ano"),
                                QStringLiteral("Taxa_Anual"), QStringLiteral("% ao ano"))
                     .resultado;

    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    // Only the four inputs and two buttons are in the focus order; the result panels take no
    // focus.
    defineOrdemFoco({Prestacao, Vencimento, Pagamento, Pago, BT_Imprime, BT_Abandona});

    carrega();
}

// Recomputes for any box, whichever one was left.
void Calc_PA::aoSairDoCampo(QWidget*)
{
    Recalcula();
}

void Calc_PA::LimpaResultados()
{
    // A default-constructed result goes through the same path as a computed one, so every panel
    // and SSPanel19 receive its values.
    mostra(ResultadoPrestacaoAtraso{});
}

// The computation starts from the cleared panels (LimpaResultados) and fills what the inputs allow.
void Calc_PA::Recalcula()
{
    mostra(calculaPrestacaoAtraso(entrada(), regional()));
}

std::optional<PedidoImpressao> Calc_PA::pedidoImpressao()
{
    return PedidoImpressao{kTituloPrestacaoAtraso,
                           textoRelatorioPrestacaoAtraso(entrada(), resultadoMostrado())};
}

EntradaPrestacaoAtraso Calc_PA::entrada() const
{
    return {Prestacao->text(), Vencimento->text(), Pagamento->text(), Pago->text()};
}

// Reads the captions rather than recomputing, so the report prints exactly the figures on screen.
ResultadoPrestacaoAtraso Calc_PA::resultadoMostrado() const
{
    ResultadoPrestacaoAtraso r;
    r.atraso = Atraso->caption();
    r.multa = Multa->caption();
    r.juros = Juros->caption();
    r.prestacaoCorreta = Prestacao_Correta->caption();
    r.diferenca = Diferenca->caption();
    r.indebito = Indebito->caption();
    r.taxaMensal = Taxa_Mensal->caption();
    r.taxaAnual = Taxa_Anual->caption();
    r.legendaDiferenca = SSPanel19->caption();
    return r;
}

// Every panel is overwritten unconditionally, so fields the result leaves at their default replace
// older figures.
void Calc_PA::mostra(const ResultadoPrestacaoAtraso& r)
{
    Atraso->setCaption(r.atraso);
    Multa->setCaption(r.multa);
    Juros->setCaption(r.juros);
    Prestacao_Correta->setCaption(r.prestacaoCorreta);
    Diferenca->setCaption(r.diferenca);
    Indebito->setCaption(r.indebito);
    Taxa_Mensal->setCaption(r.taxaMensal);
    Taxa_Anual->setCaption(r.taxaAnual);
    SSPanel19->setCaption(r.legendaDiferenca);
}

}  // namespace zev
