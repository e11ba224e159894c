/*
 * Builds the annuity solver window: two heading panels, an options panel with four radio buttons
 * and their labels, four input rows, and a `Resultado` panel that covers the row of the sought
 * quantity. Each option's button, label, box, row top and Incognita are stored in m_opcoes.
 * AjustaOpcao walks that array to recolour the labels, hide the sought box and move `Resultado`,
 * and incognita() reads the checked button from it. calcula passes the chosen Incognita and the
 * four box texts to calculaFinanceira, then shows either a warning or the solved figure;
 * pedidoImpressao reports the same inputs with whatever `Resultado` shows.
 */
#include "calculators/ui/Calc_Financ.h"

#include "platform/forms/AjusteLargura.h"
#include "platform/forms/RotuloClicavel.h"
#include "platform/forms/Twips.h"

#include <QPushButton>
#include <QRadioButton>

namespace zev {

namespace {

// Rows in twips: caption panel, box (or `Resultado`), unit panel.
constexpr JanelaCalculadora::Colunas kColunas{1920, 3345, 5340, 1905, 7350, 2085, 420};
// A literal, not derived from kColunas, so moving or widening a column there leaves the headings
// and options panel at their old width.
constexpr int kLarguraLinha = 7515;  // from the caption's left to the unit's right
// Rows are 480 twips apart: 4230, 4710, 5190, 5670. Each top is stored in its option's
// OpcaoIncognita::topo, and AjustaOpcao moves `Resultado` to that row.
constexpr int kTopoTaxa = 4230;
constexpr int kTopoMeses = 4710;
constexpr int kTopoParcela = 5190;
constexpr int kTopoValorPresente = 5670;

// The two headings, across the rows' width.
constexpr int kTopoTituloOpcoes = 1620;
// 480 above kTopoTaxa, the same step as between the rows below it.
constexpr int kTopoTituloValores = 3750;
constexpr int kAlturaTitulo = 420;

// The options' panel and, inside it, the option buttons and their labels.
constexpr QRect kPainelOpcoes{kColunas.legendaLeft, 2100, kLarguraLinha, 1425};
// These positions are relative to SSPanel30, the parent that escolha passes to opcao. Option i
// sits at 60 + 330·i, which gives 60, 390, 720 and 1050; the last one ends at 1350, inside the
// panel's 1425 height.
constexpr int kPrimeiraOpcao = 60;
constexpr int kPassoOpcao = 330;
constexpr int kAlturaOpcao = 300;
constexpr int kLeftBotaoOpcao = 120;
constexpr int kLarguraBotaoOpcao = 285;
constexpr int kLeftRotulo = 480;
// 7515 − 480 − 120 = 6915, which leaves the same 120-twip margin on the right that the buttons
// keep on the left.
constexpr int kLarguraRotulo = kLarguraLinha - kLeftRotulo - 120;

// AjustaOpcao paints every label kRotuloLivre first, then repaints the checked option's label
// kRotuloEscolhido.
const QColor kFundoRotulo(64, 64, 64);
const QColor kRotuloLivre(255, 255, 255);
const QColor kRotuloEscolhido(0, 255, 0);

// Maps each refusal from calculaFinanceira to the warning that calcula shows. A count that is not
// a number and a count below one both get a message about the number of instalments.
QString mensagemRecusa(RecusaFinanceira recusa)
{
    switch (recusa) {
    case RecusaFinanceira::TaxaInvalida:
        return QStringLiteral("Taxa Inválida");
    case RecusaFinanceira::ParcelasNaoNumerico:
        return QStringLiteral("Quantidade de parcelas Inválida");
    case RecusaFinanceira::ParcelasAbaixoDeUm:
        return QStringLiteral("Quantidade de Parcelas Inválida");
    case RecusaFinanceira::ParcelaInvalida:
        return QStringLiteral("Valor da Parcela Inválido");
    case RecusaFinanceira::ValorTotalInvalido:
        return QStringLiteral("Valor Total Inválido");
    }
    // Reached only if `recusa` holds a value outside the listed enumerators; the warning is then
    // empty.
    return {};
}

}  // namespace

// Widgets are created first and m_opcoes is filled by escolha. Only then does AjustaOpcao run,
// because it reads every entry of that array.
Calc_Financ::Calc_Financ(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Financ"), Variante{SelecaoFoco::PorFaixa, false}, regional,
                        parent)
{
    SSPanel3 =
        painel(QStringLiteral("Oções de Cálculo"),
               QRect(kColunas.legendaLeft, kTopoTituloOpcoes, kLarguraLinha, kAlturaTitulo), Qt::AlignCenter);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    // Has an empty caption and is the parent of the option buttons and labels.
    SSPanel30 = painel(QString(), kPainelOpcoes);
    SSPanel30->setObjectName(QStringLiteral("SSPanel30"));
    SSPanel1 = painel(QStringLiteral("Informações Necessárias"),
                      QRect(kColunas.legendaLeft, kTopoTituloValores, kLarguraLinha, kAlturaTitulo),
                      Qt::AlignCenter);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));

    // Builds one row with linhaEntrada, names its caption and unit panels, and returns only the
    // box. The caption and unit panels get no member of their own.
    auto linha = [&](int top, const QString& legenda, const QString& nomeLegenda, const QString& nome,
                     TipoCampo tipo, int limite, const QString& unidade, const QString& nomeUnidade) {
        const LinhaEntrada l = linhaEntrada(kColunas, top, legenda, nome, tipo, limite, unidade);
        l.legenda->setObjectName(nomeLegenda);
        l.unidade->setObjectName(nomeUnidade);
        return l.caixa;
    };
    iTaxa =
        linha(kTopoTaxa, QStringLiteral("Taxa Mensal  "), QStringLiteral("prTaxa"), QStringLiteral("iTaxa"),
              TipoCampo::Taxa, 10, QStringLiteral("%"), QStringLiteral("plTaxa"));
    iMeses = linha(kTopoMeses, QStringLiteral("Número de Parcelas  "), QStringLiteral("prMeses"),
                   QStringLiteral("iMeses"), TipoCampo::Inteiro, 3, QStringLiteral("meses"),
                   QStringLiteral("plMeses"));
    iParcela = linha(kTopoParcela, QStringLiteral("Valor da Parcela  "), QStringLiteral("prParcela"),
                     QStringLiteral("iParcela"), TipoCampo::Valor, 14, QStringLiteral("R$"),
                     QStringLiteral("plParcela"));
    iValorPresente = linha(kTopoValorPresente, QStringLiteral("Valor Total  "),
                           QStringLiteral("prValorPresente"), QStringLiteral("iValorPresente"),
                           TipoCampo::Valor, 14, QStringLiteral("R$"), QStringLiteral("plValorPresente"));
    // Starts in the rate row at the box column. AjustaOpcao hides it or moves it to the chosen
    // row.
    Resultado = painelResultado(QStringLiteral("Resultado"),
                                QRect(kColunas.campoLeft, kTopoTaxa, kColunas.campoLargura, kColunas.altura));
    // Taken before any caption is set, so every call to mostraResultado narrows starting from the
    // panel's original font, not from a font already shrunk.
    m_fonteResultado = Resultado->font();

    const QFont fonteRotulo(QStringLiteral("MS Sans Serif"), 12);
    // `indice` must be 0–3 because m_opcoes holds four entries. The row top is kPrimeiraOpcao +
    // indice·kPassoOpcao; for example, index 2 gives 60 + 660 = 720.
    auto escolha = [&](int indice, const QString& nome, const QString& nomeRotulo, const QString& legenda,
                       CaixaTexto* caixa, int topo, Incognita incognita) {
        const int top = kPrimeiraOpcao + indice * kPassoOpcao;
        const Opcao o = opcao(nome, QRect(kLeftBotaoOpcao, top, kLarguraBotaoOpcao, kAlturaOpcao), nomeRotulo,
                              legenda, QRect(kLeftRotulo, top, kLarguraRotulo, kAlturaOpcao), SSPanel30);
        o.rotulo->setCorFundo(kFundoRotulo);
        ajustaFonteALargura(o.rotulo, fonteRotulo);
        // Queued: an arrow key clicks the next option and then gives it the focus, which AjustaOpcao
        // must follow to move the focus on into the boxes.
        connect(o.botao, &QRadioButton::clicked, this, &Calc_Financ::AjustaOpcao, Qt::QueuedConnection);
        // Links the option to the box it replaces and to the row top where `Resultado` will be
        // placed.
        m_opcoes[indice] = OpcaoIncognita{o.botao, o.rotulo, caixa, topo, incognita};
        return o.botao;
    };
    Calc_Taxa = escolha(0, QStringLiteral("Calc_Taxa"), QStringLiteral("Label1"),
                        QStringLiteral("Quero saber a verdadeira Taxa de Juros que está sendo cobrada"),
                        iTaxa, kTopoTaxa, Incognita::Taxa);
    Calc_Tempo = escolha(1, QStringLiteral("Calc_Tempo"), QStringLiteral("Label2"),
                         QStringLiteral("Quero descobrir em quantas Vezes será o meu financiamento"), iMeses,
                         kTopoMeses, Incognita::Parcelas);
    Calc_Parcela = escolha(2, QStringLiteral("Calc_Parcela"), QStringLiteral("Label3"),
                           QStringLiteral("Quero descobrir qual será o valor das Parcelas"), iParcela,
                           kTopoParcela, Incognita::Parcela);
    Calc_ValorPresente =
        escolha(3, QStringLiteral("Calc_ValorPresente"), QStringLiteral("Label4"),
                QStringLiteral("Quero descobrir qual é o Valor à vista ou valor real financiado"),
                iValorPresente, kTopoValorPresente, Incognita::ValorPresente);
    // Read back from m_opcoes because escolha returns only the button.
    Label1 = m_opcoes[0].rotulo;
    Label2 = m_opcoes[1].rotulo;
    Label3 = m_opcoes[2].rotulo;
    Label4 = m_opcoes[3].rotulo;

    Calcula = botaoCalcula(3630);
    BT_Imprime = botaoImprime(5010);
    BT_Abandona = botaoAbandona(6390);
    defineOrdemFoco({Calc_Taxa, Calc_Tempo, Calc_Parcela, Calc_ValorPresente, iTaxa, iMeses, iParcela,
                     iValorPresente, Calcula, BT_Imprime, BT_Abandona});

    // AjustaOpcao runs after carrega, so the layout matches whichever option is checked at that
    // point. If none is checked, the boxes and `Resultado` stay hidden.
    carrega();
    AjustaOpcao();
}

void Calc_Financ::AjustaOpcao()
{
    // All labels are reset first so that, at the end, only the checked option's label is green.
    for (const OpcaoIncognita& o : m_opcoes)
        o.rotulo->setCorTexto(kRotuloLivre);
    // Returns `Resultado` to the box column and keeps its current row, then hides it until a
    // checked option is found below.
    Resultado->move(twips(kColunas.campoLeft), Resultado->y());
    mostraResultado(kIncognitaFinanceira);
    Resultado->hide();
    // With no option chosen, every box is hidden. With one chosen, all four are shown here and the
    // sought box is hidden inside the loop.
    const bool escolhida = incognita() != Incognita::Nenhuma;
    for (const OpcaoIncognita& o : m_opcoes)
        o.caixa->setVisible(escolhida);
    // Only the first checked button is handled, because of the break.
    for (const OpcaoIncognita& o : m_opcoes) {
        if (!o.botao->isChecked())
            continue;
        o.rotulo->setCorTexto(kRotuloEscolhido);
        o.caixa->hide();
        Resultado->move(twips(kColunas.campoLeft), twips(o.topo));
        Resultado->show();
        (o.caixa == iTaxa ? iMeses : iTaxa)->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void Calc_Financ::mostraResultado(const QString& caption)
{
    Resultado->setCaption(caption);
    ajustaFonteALargura(Resultado, m_fonteResultado);
}

// Returns Nenhuma when no option is checked.
Incognita Calc_Financ::incognita() const
{
    for (const OpcaoIncognita& o : m_opcoes)
        if (o.botao->isChecked())
            return o.incognita;
    return Incognita::Nenhuma;
}

// Passes raw text in the order rate, months, instalment, total, including the text of the hidden
// sought box.
EntradaFinanceira Calc_Financ::entrada() const
{
    return {iTaxa->text(), iMeses->text(), iParcela->text(), iValorPresente->text()};
}

void Calc_Financ::calcula()
{
    // Clearing first means a refused calculation leaves `Resultado` empty instead of showing the
    // previous figure.
    mostraResultado(QString());
    const CalculoFinanceiro calculo = calculaFinanceira(incognita(), entrada(), regional());
    if (calculo.recusa) {
        mensagemAtencao(mensagemRecusa(*calculo.recusa));
        return;
    }
    mostraResultado(calculo.resultado);
}

// Reports the caption that `Resultado` currently holds: "?", a figure, or empty after a refusal.
std::optional<PedidoImpressao> Calc_Financ::pedidoImpressao()
{
    return PedidoImpressao{kTituloFinanceiro,
                           textoRelatorioFinanceiro(incognita(), entrada(), Resultado->caption())};
}

}  // namespace zev
