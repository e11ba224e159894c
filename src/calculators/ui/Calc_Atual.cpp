/*
 * Builds the fixed-rate update table: a centered heading row, then seven rows. Each row holds a
 * caption, a simple-interest cell with its unit, and a compound-interest panel with the same unit.
 * Only three simple-interest cells are input boxes (monthly rate, amount, term); every other value
 * cell is a result panel. Leaving a box runs Recalcula, which reads the three texts through
 * entrada, runs calculaAtualizacaoTaxaFixa, and writes all eleven panels through mostra. Printing
 * pairs the inputs with the panels as shown.
 */
#include "calculators/ui/Calc_Atual.h"

#include <QPushButton>

namespace zev {

namespace {

using Celula = JanelaCalculadora::Celula;

// The table in twips: a heading row, then seven rows of caption, simple-interest cell, its unit,
// compound-interest panel and its unit. Input boxes are a little wider and less tall than the result panels.
constexpr int kAlturaLinha = 375;
constexpr int kPrimeiraLinha = 2280;
constexpr int kPasso = 480;
// Row n starts at 2280 + n * 480 twips, so the last row (6) starts at 5160. The heading at 1740
// with height 435 ends at 2175, above row 0.
constexpr int topo(int linha)
{
    return kPrimeiraLinha + linha * kPasso;
}

// Cell order is fixed: index 1 is the simple-interest cell and index 3 is the compound panel,
// which the constructor relies on when it picks cells. The unit text is repeated at 6420 and 9300;
// the term row passes an empty unit.
QList<Celula> celulas(const QString& legenda, const Celula& simples, const QString& unidade,
                      const QString& composto)
{
    return {Celula::legenda(legenda, 1170, 3255, kAlturaLinha), simples,
            Celula::legenda(unidade, 6420, 885, kAlturaLinha),
            Celula::resultado(composto, 7380, 1875, kAlturaLinha),
            Celula::legenda(unidade, 9300, 885, kAlturaLinha)};
}

Celula celulaEntrada(const QString& nome, TipoCampo tipo, int limite)
{
    // The box spans 4470 to 6375 and the result panel spans 4500 to 6375. Both share the right
    // edge, so right-aligned values line up down the column.
    return Celula::caixa(nome, 4470, 1905, 345, tipo, limite, Qt::AlignRight);
}

Celula celulaResultado(const QString& nome)
{
    return Celula::resultado(nome, 4500, 1875, kAlturaLinha);
}

}  // namespace

Calc_Atual::Calc_Atual(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Atual"), Variante{SelecaoFoco::PorFaixa, false}, regional,
                        parent)
{
    // Each side heading covers its value cell and unit. For example, 4500 + 2805 = 7305 = 6420 +
    // 885, and 7380 + 2805 = 10185 = 9300 + 885.
    linha(1740, {Celula::legenda(QStringLiteral("Parâmetros"), 1170, 3255, 435, Qt::AlignCenter),
                 Celula::legenda(QStringLiteral("Juros Simples"), 4500, 2805, 435, Qt::AlignCenter),
                 Celula::legenda(QStringLiteral("Juros Compostos"), 7380, 2805, 435, Qt::AlignCenter)});

    // Cell 1 of each row is its simple-interest cell, cell 3 its compound-interest panel.
    const QString porCento = QStringLiteral("%");
    const QString reais = QStringLiteral("R$");
    const Linha taxaMensal =
        linha(topo(0), celulas(QStringLiteral("   Taxa (ao mês)"),
                               celulaEntrada(QStringLiteral("S_Taxa_Mensal"), TipoCampo::Taxa, 7), porCento,
                               QStringLiteral("C_Taxa_Mensal")));
    const Linha taxaAnual = linha(topo(1), celulas(QStringLiteral("   Taxa (ao ano)"),
                                                   celulaResultado(QStringLiteral("S_Taxa_Anual")), porCento,
                                                   QStringLiteral("C_Taxa_Anual")));
    const Linha valor = linha(topo(2), celulas(QStringLiteral("   Valor a ser Atualizado"),
                                               celulaEntrada(QStringLiteral("S_Valor"), TipoCampo::Valor, 14),
                                               reais, QStringLiteral("C_Valor")));
    const Linha prazo =
        linha(topo(3), celulas(QStringLiteral("   Prazo (meses)"),
                               celulaEntrada(QStringLiteral("S_Prazo"), TipoCampo::Inteiro, 3), QString(),
                               QStringLiteral("C_Prazo")));
    const Linha resultadoTaxa = linha(topo(4), celulas(QStringLiteral("   Juros Apurados (%)"),
                                                       celulaResultado(QStringLiteral("S_Resultado_Taxa")),
                                                       porCento, QStringLiteral("C_Resultado_Taxa")));
    const Linha juros =
        linha(topo(5), celulas(QStringLiteral("   Juros Apurados"),
                               celulaResultado(QStringLiteral("S_Juros")), reais, QStringLiteral("C_Juros")));
    const Linha atualizado = linha(topo(6), celulas(QStringLiteral("   Valor Atualizado"),
                                                    celulaResultado(QStringLiteral("S_Atualizado")), reais,
                                                    QStringLiteral("C_Atualizado")));

    // caixa(1) is used only on the three rows built with celulaEntrada; every other index names a
    // result panel.
    S_Taxa_Mensal = taxaMensal.caixa(1);
    C_Taxa_Mensal = taxaMensal.painel(3);
    S_Taxa_Anual = taxaAnual.painel(1);
    C_Taxa_Anual = taxaAnual.painel(3);
    S_Valor = valor.caixa(1);
    C_Valor = valor.painel(3);
    S_Prazo = prazo.caixa(1);
    C_Prazo = prazo.painel(3);
    S_Resultado_Taxa = resultadoTaxa.painel(1);
    C_Resultado_Taxa = resultadoTaxa.painel(3);
    S_Juros = juros.painel(1);
    C_Juros = juros.painel(3);
    S_Atualizado = atualizado.painel(1);
    C_Atualizado = atualizado.painel(3);

    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    // Only the three input boxes take focus, followed by the buttons.
    defineOrdemFoco({S_Taxa_Mensal, S_Valor, S_Prazo, BT_Imprime, BT_Abandona});

    carrega();
}

void Calc_Atual::aoSairDoCampo(QWidget*)
{
    // The left widget is ignored; any of the three boxes recomputes both columns.
    Recalcula();
}

void Calc_Atual::LimpaResultados()
{
    // A default-constructed result clears all eleven panels through mostra.
    mostra(ResultadoAtualizacaoTaxaFixa{});
}

// The computation starts from the cleared panels (LimpaResultados) and fills what the inputs allow.
void Calc_Atual::Recalcula()
{
    mostra(calculaAtualizacaoTaxaFixa(entrada(), regional()));
}

std::optional<PedidoImpressao> Calc_Atual::pedidoImpressao()
{
    // Inputs come from the boxes and results from the panels as shown, not from a fresh
    // computation.
    return PedidoImpressao{kTituloAtualizacaoTaxaFixa,
                           textoRelatorioAtualizacaoTaxaFixa(entrada(), resultadoMostrado())};
}

EntradaAtualizacaoTaxaFixa Calc_Atual::entrada() const
{
    // Brace order must follow EntradaAtualizacaoTaxaFixa's members: rate, amount, term.
    return {S_Taxa_Mensal->text(), S_Valor->text(), S_Prazo->text()};
}

ResultadoAtualizacaoTaxaFixa Calc_Atual::resultadoMostrado() const
{
    // This reads back every panel that mostra writes, field by field, so print and screen agree.
    ResultadoAtualizacaoTaxaFixa r;
    r.sTaxaAnual = S_Taxa_Anual->caption();
    r.sResultadoTaxa = S_Resultado_Taxa->caption();
    r.sJuros = S_Juros->caption();
    r.sAtualizado = S_Atualizado->caption();
    r.cTaxaMensal = C_Taxa_Mensal->caption();
    r.cTaxaAnual = C_Taxa_Anual->caption();
    r.cValor = C_Valor->caption();
    r.cPrazo = C_Prazo->caption();
    r.cResultadoTaxa = C_Resultado_Taxa->caption();
    r.cJuros = C_Juros->caption();
    r.cAtualizado = C_Atualizado->caption();
    return r;
}

void Calc_Atual::mostra(const ResultadoAtualizacaoTaxaFixa& r)
{
    S_Taxa_Anual->setCaption(r.sTaxaAnual);
    S_Resultado_Taxa->setCaption(r.sResultadoTaxa);
    S_Juros->setCaption(r.sJuros);
    S_Atualizado->setCaption(r.sAtualizado);
    C_Taxa_Mensal->setCaption(r.cTaxaMensal);
    C_Taxa_Anual->setCaption(r.cTaxaAnual);
    C_Valor->setCaption(r.cValor);
    C_Prazo->setCaption(r.cPrazo);
    C_Resultado_Taxa->setCaption(r.cResultadoTaxa);
    C_Juros->setCaption(r.cJuros);
    C_Atualizado->setCaption(r.cAtualizado);
}

}  // namespace zev
