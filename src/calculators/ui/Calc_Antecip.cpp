/*
 * Builds the early-payment window and connects it to calculaPagamentoAntecipado. The constructor
 * lays out five input rows and one result row on a fixed twip grid, then the read-only instalment
 * list and two more result rows below it, and finally calls carrega and then preencheHoje on the
 * settlement box. When a box is left, Recalcula reads the five input texts through entrada, runs
 * the computation, and writes every result through mostra. Printing builds the report from the
 * inputs and from what the panels and list show (resultadoMostrado), so the printout matches the
 * screen.
 */
#include "calculators/ui/Calc_Antecip.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace zev {

namespace {

// Rows in twips: caption panel (wide enough for the longest caption), field, unit panel.
constexpr JanelaCalculadora::Colunas kColunas{240, 6060, 6315, 1995, 8325, 2820, 390};
// Row n starts at 960 + n * 405 twips; for example, row 3 (Hoje) starts at 960 + 1215 = 2175.
constexpr int kPrimeiraLinha = 960;
constexpr int kPasso = 405;
constexpr int topo(int linha)
{
    return kPrimeiraLinha + linha * kPasso;
}
// The list of recalculated instalments, 3405 x 915 twips, in the field column.
constexpr int kLarguraLista = 3405;
// The list runs from topo(6) = 3390 down to 3390 + 915 = 4305. The next row is placed one step
// past that bottom, less one row height, so the gap under the list matches the gap between
// ordinary rows.
constexpr int kAlturaLista = 915;
// The row after the list, with the usual gap between rows.
constexpr int kTopoAposLista = topo(6) + kAlturaLista + kPasso - kColunas.altura;

}  // namespace

Calc_Antecip::Calc_Antecip(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Antecip"), Variante{SelecaoFoco::PorTeclas, false}, regional,
                        parent)
{
    const QString reais = QStringLiteral("R$");
    const QString unidadeData = QStringLiteral("dd/mm/aaaa");
    Prestacao = linhaEntrada(kColunas, topo(0), QStringLiteral("   Valor Original da Prestação"),
                             QStringLiteral("Prestacao"), TipoCampo::Valor, 14, reais, kMascaraValorBranco)
                    .caixa;
    Parcelas = linhaEntrada(kColunas, topo(1),
                            QStringLiteral("   Número de Prestações a serem Pagas Antecipadamente"),
                            QStringLiteral("Parcelas"), TipoCampo::Inteiro, 2, QStringLiteral("parcelas"))
                   .caixa;
    // The rows keep their screen order (indices 0 to 5), so this result row sits between the
    // inputs. Only the result panel is kept, and it is not in the focus order.
    TT_Prestacao =
        linhaResultado(kColunas, topo(2), QStringLiteral("   Total a ser Pago em Valores Originais"),
                       QStringLiteral("TT_Prestacao"), reais)
            .resultado;
    Hoje = linhaEntrada(kColunas, topo(3), QStringLiteral("   Data da Quitação"), QStringLiteral("Hoje"),
                        TipoCampo::Data, 10, unidadeData)
               .caixa;
    Vencimento = linhaEntrada(kColunas, topo(4),
                              QStringLiteral("   Vencimento da 1º Prestação a ser Paga Antecipadamente"),
                              QStringLiteral("Vencimento"), TipoCampo::Data, 10, unidadeData)
                     .caixa;
    Taxa_Mensal = linhaEntrada(kColunas, topo(5), QStringLiteral("   Taxa de Juros (ao mês)"),
                               QStringLiteral("Taxa_Mensal"), TipoCampo::Taxa, 8, QStringLiteral("% ao mês"),
                               kMascaraTaxaBranco)
                      .caixa;
    // Every input of this window is right-aligned, the dates too.
    for (CaixaTexto* c : {Hoje, Vencimento})
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The caption panel takes the list's full 915-twip height, so it lines up with Text1 beside
    // it.
    painel(QStringLiteral("   Valor das Prestações Recalculadas"),
           QRect(kColunas.legendaLeft, topo(6), kColunas.legendaLargura, kAlturaLista));
    OpcoesTexto lista;
    lista.fonte = kFontePequena;
    lista.digitavel = false;  // it shows results; what it prints must be what was computed
    Text1 = textoResultado(QStringLiteral("Text1"),
                           QRect(kColunas.campoLeft, topo(6), kLarguraLista, kAlturaLista), nullptr, lista);
    Total = linhaResultado(kColunas, kTopoAposLista, QStringLiteral("   Total a ser Pago Recalculado"),
                           QStringLiteral("Total"), reais)
                .resultado;
    Abatimento = linhaResultado(kColunas, kTopoAposLista + kPasso, QStringLiteral("   Desconto Obtido"),
                                QStringLiteral("Abatimento"), reais)
                     .resultado;

    // Every window in this set places its two buttons at 4350 and 5760.
    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    // Tab follows the screen order of the inputs, then the list, then the buttons. Result panels
    // are left out.
    defineOrdemFoco({Prestacao, Parcelas, Hoje, Vencimento, Taxa_Mensal, Text1, BT_Imprime, BT_Abandona});

    carrega();
    // This runs after carrega, so what it puts in Hoje is not overwritten by carrega.
    preencheHoje(Hoje);
}

// The left widget is ignored, so any box recomputes the whole window.
void Calc_Antecip::aoSairDoCampo(QWidget*)
{
    Recalcula();
}

void Calc_Antecip::LimpaResultados()
{
    // A default-constructed result is shown through the same path as a computed one.
    mostra(ResultadoPagamentoAntecipado{});
}

// The computation starts from the cleared results (LimpaResultados) and fills what the inputs allow.
// The focus stays where the user put it, under the message too.
void Calc_Antecip::Recalcula()
{
    const ResultadoPagamentoAntecipado resultado = calculaPagamentoAntecipado(entrada(), regional());
    mostra(resultado);
    // The warning comes after mostra, so the panels are already updated when it appears.
    if (resultado.parcelaVencida)
        mensagemAtencao(kMensagemParcelaVencida);
}

std::optional<PedidoImpressao> Calc_Antecip::pedidoImpressao()
{
    // This always returns a request, never nullopt.
    return PedidoImpressao{kTituloPagamentoAntecipado,
                           textoRelatorioPagamentoAntecipado(entrada(), resultadoMostrado())};
}

EntradaPagamentoAntecipado Calc_Antecip::entrada() const
{
    // Brace order must follow EntradaPagamentoAntecipado's member order.
    return {Prestacao->text(), Parcelas->text(), Hoje->text(), Vencimento->text(), Taxa_Mensal->text()};
}

ResultadoPagamentoAntecipado Calc_Antecip::resultadoMostrado() const
{
    ResultadoPagamentoAntecipado r;
    r.ttPrestacao = TT_Prestacao->caption();
    // This reads the list back through textoRelatorio, the reverse of mostraTextoRelatorio in
    // mostra. Fields not read here, such as parcelaVencida, keep their defaults.
    r.lista = textoRelatorio(Text1);
    r.total = Total->caption();
    r.abatimento = Abatimento->caption();
    return r;
}

void Calc_Antecip::mostra(const ResultadoPagamentoAntecipado& r)
{
    TT_Prestacao->setCaption(r.ttPrestacao);
    mostraTextoRelatorio(Text1, r.lista);
    Total->setCaption(r.total);
    Abatimento->setCaption(r.abatimento);
}

}  // namespace zev
