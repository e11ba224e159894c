/*
 * Builds the vehicle-financing window on two tab pages: parameters (two lists and the value, rate
 * and term rows) and a result text box. Leaving any of the four money boxes, or changing the entry
 * list, recomputes only the financed total through calculaTotalFinanciado. "Calcular" runs
 * calculaFinanciamentoVeiculo, writes the total and the entry value back, and then either warns
 * and returns focus to the faulty control on page 0, or fills Text and shows page 1. Printing uses
 * Text's contents and offers nothing while it is blank.
 */
#include "calculators/ui/Calc_Veiculo.h"

#include "platform/forms/Aplicacao.h"
#include "platform/forms/Ponteiro.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zev {

namespace {

// The tab control and the rows of its parameters page, in twips (rows relative to the page).
constexpr QRect kTab{210, 1380, 10965, 4575};
// These coordinates are relative to the parameters page, not the window, because every row gets
// `parametros` as its parent.
constexpr JanelaCalculadora::Colunas kColunas{120, 5895, 6075, 2175, 8310, 2415, 390};
constexpr int kPrimeiraLinha = 165;
constexpr int kPasso = 435;
// topo(n) = 165 + 435·n; the last row (8) is at 165 + 3480 = 3645.
constexpr int topo(int linha)
{
    return kPrimeiraLinha + linha * kPasso;
}
// Relative to the result page.
constexpr QRect kTexto{105, 120, 10605, 3915};

// Gives the warning text for each error; controleDoErro gives the control that receives focus for
// the same error.
QString mensagem(ErroVeiculo erro)
{
    switch (erro) {
    case ErroVeiculo::ValorFinanciamento:
        return QStringLiteral("Valor do Financiamento Inválido");
    case ErroVeiculo::ValorEntrada:
        return QStringLiteral("Valor da Entrada Inválido");
    case ErroVeiculo::EntradaDiluida:
        return QStringLiteral("A opção de Entrada 'Diluída' só é válida para Leasing!");
    case ErroVeiculo::ValorIOF:
        return QStringLiteral("Valor do IOF Inválido!");
    case ErroVeiculo::ValorTAC:
        return QStringLiteral("Valor da TAC Inválido!");
    case ErroVeiculo::TaxaJuros:
        return QStringLiteral("Taxa de Juros do Financiamento Inválida");
    case ErroVeiculo::Prazo:
        return QStringLiteral("Prazo do Financiamento Inválido");
    }
    return {};
}

}  // namespace

Calc_Veiculo::Calc_Veiculo(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Veiculo"), Variante{SelecaoFoco::PorTeclas, true}, regional,
                        parent)
{
    // Pages are created in list order, so index 0 is the parameters page and index 1 is the result
    // page; trazPagina uses the same indexes.
    SSTab = abas(QStringLiteral("SSTab"), kTab, {QStringLiteral("Parâmetros"), QStringLiteral("Resultado")});
    QWidget* parametros = SSTab->widget(0);
    QWidget* resultado = SSTab->widget(1);

    const QString reais = QStringLiteral("R$");
    // Adds a caption, a list and an empty unit panel, so list rows keep the same three columns as
    // value rows.
    const auto linhaLista = [&](int linha, const QString& legenda, const QString& nome,
                                const QStringList& itens) {
        painel(legenda, QRect(kColunas.legendaLeft, topo(linha), kColunas.legendaLargura, kColunas.altura),
               Qt::AlignLeft, parametros);
        QComboBox* l =
            lista(nome, QRect(kColunas.campoLeft, topo(linha), kColunas.campoLargura, kColunas.altura), itens,
                  parametros, OpcoesLista{kFontePequena, true});
        painel(QString(), QRect(kColunas.unidadeLeft, topo(linha), kColunas.unidadeLargura, kColunas.altura),
               Qt::AlignLeft, parametros);
        return l;
    };
    const auto linhaValor = [&](int linha, const QString& legenda, const QString& nome) {
        return linhaEntrada(kColunas, topo(linha), legenda, nome, TipoCampo::Valor, 14, reais, kMascaraValor,
                            parametros)
            .caixa;
    };

    // entrada casts the list index to SistemaFinanciamento, so the item order in kItensSistema
    // must follow the enum order. The same holds for kItensEntrada and PagamentoEntrada.
    CboSistema = linhaLista(0, QStringLiteral("   Sistema de Financiamento"), QStringLiteral("CboSistema"),
                            kItensSistema);
    V_Original = linhaValor(1, QStringLiteral("   Valor do Financiamento"), QStringLiteral("V_Original"));
    CboEntrada =
        linhaLista(2, QStringLiteral("   Pagamento da Entrada"), QStringLiteral("CboEntrada"), kItensEntrada);
    V_Entrada = linhaValor(3, QStringLiteral("   Valor Total da Entrada"), QStringLiteral("V_Entrada"));
    V_IOF = linhaValor(4, QStringLiteral("   Valor do IOF - Imposto sobre Operações Financeiras"),
                       QStringLiteral("V_IOF"));
    V_TAC = linhaValor(5, QStringLiteral("   Valor da TAC - Tarifas de Abertura de Crédito"),
                       QStringLiteral("V_TAC"));
    V_Financiado = linhaResultado(kColunas, topo(6), QStringLiteral("   Total do Financiamento"),
                                  QStringLiteral("V_Financiado"), reais, parametros)
                       .resultado;
    Taxa_Mensal = linhaEntrada(kColunas, topo(7), QStringLiteral("   Taxa Mensal de Juros (%)"),
                               QStringLiteral("Taxa_Mensal"), TipoCampo::Taxa, 14, QStringLiteral("% ao mês"),
                               kMascaraTaxa, parametros)
                      .caixa;
    Prazo =
        linhaEntrada(kColunas, topo(8), QStringLiteral("   Prazo do Financiamento (em meses)"),
                     QStringLiteral("Prazo"), TipoCampo::Inteiro, 4, QStringLiteral("meses"), {}, parametros)
            .caixa;

    // The box shows the last computation; only "Calcular" writes it, so "Imprimir" prints its figures.
    Text = textoResultado(QStringLiteral("Text"), kTexto, resultado,
                          OpcoesTexto{kFonteNormal, kCorTextoResultado, kCorFundoResultado, false, false});
    // With ClickFocus, Tab never lands in the result text; only a mouse click gives it focus.
    Text->setFocusPolicy(Qt::ClickFocus);

    Calcula = botaoCalcula(3645);
    BT_Imprime = botaoImprime(5055);
    BT_Abandona = botaoAbandona(6465);
    defineOrdemFoco({SSTab, CboSistema, V_Original, CboEntrada, V_Entrada, V_IOF, V_TAC, Taxa_Mensal, Prazo,
                     Calcula, BT_Imprime, BT_Abandona});

    // Any change of the entry kind, the choice made at Load included.
    connect(CboEntrada, &QComboBox::currentIndexChanged, this,
            [this] { semFalhaEscapando([this] { CalculaTotal(); }); });
    // The list signal is connected before carrega, so a selection made while loading also
    // recomputes the total.
    carrega();
}

void Calc_Veiculo::aoAtivar()
{
    // Only when the financing value is empty does the window switch to page 0 and focus that box.
    if (V_Original->text().isEmpty()) {
        trazPagina(0);
        V_Original->setFocus(Qt::OtherFocusReason);
    }
}

void Calc_Veiculo::aoSairDoCampo(QWidget* campo)
{
    // Leaving the rate or term box changes nothing here; those only affect "Calcular".
    if (campo == V_Original || campo == V_Entrada || campo == V_IOF || campo == V_TAC)
        CalculaTotal();
}

void Calc_Veiculo::CalculaTotal()
{
    V_Financiado->setCaption(calculaTotalFinanciado(entrada(), regional()));
}

void Calc_Veiculo::calcula()
{
    // The total and the entry value are written before the error check, so even a refused run
    // updates them on screen.
    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(entrada(), regional());
    V_Financiado->setCaption(r.financiado);
    V_Entrada->setText(r.valorEntrada);
    if (r.erro) {
        mensagemAtencao(mensagem(*r.erro));
        trazPagina(0);
        // controleDoErro maps the error to the control the user must correct, which is already
        // visible because page 0 was brought up first.
        devolveFoco(controleDoErro(*r.erro));
        return;
    }
    // The busy pointer covers filling the text and repainting the window, so the text is drawn
    // before page 1 is shown.
    setHourglass();
    mostraTextoRelatorio(Text, r.texto);
    repaint();
    trazPagina(1);
    setDefaultPointer();
}

QWidget* Calc_Veiculo::controleDoErro(ErroVeiculo erro) const
{
    switch (erro) {
    case ErroVeiculo::ValorFinanciamento:
        return V_Original;
    case ErroVeiculo::ValorEntrada:
        return V_Entrada;
    case ErroVeiculo::EntradaDiluida:
        return CboEntrada;
    case ErroVeiculo::ValorIOF:
        return V_IOF;
    case ErroVeiculo::ValorTAC:
        return V_TAC;
    case ErroVeiculo::TaxaJuros:
        return Taxa_Mensal;
    case ErroVeiculo::Prazo:
        return Prazo;
    }
    // Reached only if `erro` holds a value outside the listed enumerators.
    return V_Original;
}

std::optional<PedidoImpressao> Calc_Veiculo::pedidoImpressao()
{
    const QString texto = textoRelatorio(Text);
    // Text that is blank, or whitespace only, yields no print request.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return PedidoImpressao{kTituloFinanciamentoVeiculo, texto};
}

EntradaVeiculo Calc_Veiculo::entrada() const
{
    // The list indexes are cast straight to the enums, so each list's item order must match its
    // enum order.
    return {static_cast<SistemaFinanciamento>(CboSistema->currentIndex()),
            V_Original->text(),
            static_cast<PagamentoEntrada>(CboEntrada->currentIndex()),
            V_Entrada->text(),
            V_IOF->text(),
            V_TAC->text(),
            Taxa_Mensal->text(),
            Prazo->text()};
}

}  // namespace zev
