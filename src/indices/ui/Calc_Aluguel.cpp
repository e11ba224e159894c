/*
 * Builds the rent readjustment window from panels, two boxes and two lists, fills the index list
 * from the data folder, and maps each outcome of calculaReajusteAluguel to a message and the field
 * that gets the focus back. The rent box's leave and executaCalculo share m_aluguelRecusado, so
 * that a refusal already shown by the leave is not shown a second time by the click that follows
 * it. Printing runs the whole computation again through executaCalculo before it takes the result
 * box's text.
 */
#include "indices/ui/Calc_Aluguel.h"

#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zev {

namespace {

// Columns of the input rows, in twips.
constexpr int kLegendaLeft = 690;
constexpr int kLegendaLargura = 5055;
constexpr int kCampoLeft = 5760;
constexpr int kCaixaLargura = 1995;
constexpr int kListaLargura = 5175;
constexpr int kUnidadeLeft = 7770;
constexpr int kUnidadeLargura = 3165;
constexpr int kAlturaLinha = 420;
constexpr int kLarguraTitulo = 10245;
constexpr int kAlturaTitulo = 465;

const QString kMensagemMuitoGrande = QStringLiteral("Valor muito grande!");

}  // namespace

Calc_Aluguel::Calc_Aluguel(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Aluguel"), Variante{SelecaoFoco::PorTeclas, true}, regional,
                        parent)
{
    const auto legenda = [this](const QString& texto, int top) {
        painel(texto, QRect(kLegendaLeft, top, kLegendaLargura, kAlturaLinha), Qt::AlignRight);
    };
    const auto unidade = [this](const QString& texto, int top) {
        painel(texto, QRect(kUnidadeLeft, top, kUnidadeLargura, kAlturaLinha));
    };

    painel(QStringLiteral("Dados do Contrato"), QRect(kLegendaLeft, 1140, kLarguraTitulo, kAlturaTitulo),
           Qt::AlignCenter);
    legenda(QStringLiteral("Data do Reajuste   "), 1680);
    Data = caixa(QStringLiteral("Data"), QRect(kCampoLeft, 1680, kCaixaLargura, kAlturaLinha),
                 TipoCampo::Data, 10, Qt::AlignHCenter);
    unidade(QStringLiteral("dd/mm/aaaa"), 1680);
    legenda(QStringLiteral("Valor do Aluguel   "), 2160);
    // Left as typed by the template: its own leave refuses amounts above the limit.
    Aluguel = caixa(QStringLiteral("Aluguel"), QRect(kCampoLeft, 2160, kCaixaLargura, kAlturaLinha),
                    TipoCampo::Texto, 12, Qt::AlignRight);
    unidade(QStringLiteral("R$"), 2160);

    // The period list shows the names in the order of kPeriodosReajuste, so the chosen index can
    // be used directly as an index into that array.
    QStringList periodos;
    for (const PeriodoReajuste& p : kPeriodosReajuste)
        periodos.append(QString::fromUtf8(p.nome));
    legenda(QStringLiteral("Periodicidade   "), 2640);
    CboPeriodo =
        lista(QStringLiteral("CboPeriodo"), QRect(kCampoLeft, 2640, kListaLargura, kAlturaLinha), periodos);
    legenda(QStringLiteral("Indice de Reajuste   "), 3120);
    CboIndice = lista(QStringLiteral("CboIndice"), QRect(kCampoLeft, 3120, kListaLargura, kAlturaLinha), {});

    painel(QStringLiteral("Resultado"), QRect(kLegendaLeft, 3720, kLarguraTitulo, kAlturaTitulo),
           Qt::AlignCenter);
    OpcoesTexto texto;
    texto.enterFica = true;
    Text = textoResultado(QStringLiteral("Text"), QRect(kLegendaLeft, 4260, kLarguraTitulo, 2265), nullptr,
                          texto);

    Calcular = botaoCalcula(3630, QStringLiteral("Calcular"));
    BT_Imprime = botaoImprime(5010);
    Sair = botaoAbandona(6390, QStringLiteral("Sair"));
    // Text comes last in the focus order, after the buttons, so tabbing through the inputs reaches
    // Calcular before the result box.
    defineOrdemFoco({Data, Aluguel, CboPeriodo, CboIndice, Calcular, BT_Imprime, Sair, Text});

    // carrega runs first: it clears the boxes and resets every list while CboIndice is still
    // empty, so that list stays at -1. adicionaItem then keeps that choice, and no series is
    // chosen until the user picks one.
    carrega();
    for (const TabelaReajuste& tabela : listaTabelasReajuste(CaminhoDados, regional))
        adicionaItem(CboIndice, tabela.descricao, tabela.arquivo);
    setDefaultPointer();
}

void Calc_Aluguel::aoSairDoCampo(QWidget* campo)
{
    if (campo != Aluguel)
        return;
    // A text over the limit is still trimmed and written back. The flag then tells the next click
    // of Calcular that the message has already been shown.
    const SaidaAluguel saida = saidaAluguel(Aluguel->text(), regional());
    if (saida.texto != Aluguel->text())
        Aluguel->setText(saida.texto);
    if (saida.muitoGrande) {
        m_aluguelRecusado = true;
        mensagemAtencao(kMensagemMuitoGrande, Aluguel);
    }
}

void Calc_Aluguel::calcula()
{
    executaCalculo();
}

bool Calc_Aluguel::executaCalculo()
{
    // A rent the box refuses is never computed; its leave has just said so, unless the click came
    // from elsewhere.
    const bool recusaMostrada = std::exchange(m_aluguelRecusado, false);
    if (saidaAluguel(Aluguel->text(), regional()).muitoGrande) {
        if (!recusaMostrada)
            mensagemAtencao(kMensagemMuitoGrande, Aluguel);
        // A refusal returns true: only a failure to read the index table counts as false.
        return true;
    }

    setHourglass();
    const ResultadoReajusteAluguel r =
        calculaReajusteAluguel(entrada(), CaminhoDados, NomesMeses, regional());
    setDefaultPointer();

    // Each failed check returns the focus to the field it concerns. Ano goes to the date box with
    // Data. Cobertura has no single field, so mensagemAtencao only reactivates the window.
    switch (r.falha) {
    case FalhaReajuste::Nenhuma:
        mostraTextoRelatorio(Text, r.texto);
        return true;
    case FalhaReajuste::Aluguel:
        mensagemAtencao(r.mensagem, Aluguel);
        return true;
    case FalhaReajuste::Data:
    case FalhaReajuste::Ano:
        mensagemAtencao(r.mensagem, Data);
        return true;
    case FalhaReajuste::Periodo:
        mensagemAtencao(r.mensagem, CboPeriodo);
        return true;
    case FalhaReajuste::Indice:
        mensagemAtencao(r.mensagem, CboIndice);
        return true;
    case FalhaReajuste::Cobertura:
        mensagemAtencao(r.mensagem);
        return true;
    case FalhaReajuste::BancoDados:
        // No result rather than one that no longer matches the inputs.
        Text->clear();
        mensagemErro(this, QString(), r.mensagem);
        return false;
    }
    // Reached only by a value outside the listed enumerators.
    return false;
}

std::optional<PedidoImpressao> Calc_Aluguel::pedidoImpressao()
{
    // With an empty result box there is nothing to print, and no computation is started.
    if (Text->toPlainText().trimmed().isEmpty())
        return std::nullopt;
    // The computation runs again from the current inputs first. A failure to read the index table
    // clears the box and stops the print.
    if (!executaCalculo())
        return std::nullopt;
    const QString texto = textoMostrado();
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return PedidoImpressao{kTituloReajusteAluguel, texto};
}

EntradaReajusteAluguel Calc_Aluguel::entrada() const
{
    EntradaReajusteAluguel e;
    e.data = Data->text();
    e.aluguel = Aluguel->text();
    e.periodo = CboPeriodo->currentIndex();
    // The file name travels as the item's data, and the description is the shown text.
    // dadoEscolhido gives nothing when no item is chosen, and then tabela stays empty.
    if (const auto arquivo = dadoEscolhido(CboIndice))
        e.tabela = TabelaReajuste{CboIndice->currentText(), arquivo->toString()};
    return e;
}

QString Calc_Aluguel::textoMostrado() const
{
    // textoRelatorio turns the box's bare LFs back into kFimLinha.
    return textoRelatorio(Text);
}

}  // namespace zev
