/*
 * Lays out the deposit-return window on two tab pages. Page 0 holds the contract boxes, two
 * one-item index lists and three rows of unpaid rents built from control arrays; page 1 holds the
 * result box. calcula reads page 0 into an EntradaCaucao and checks it, writes the cleaned row
 * texts back, and then either refuses with the focus on the field the check names or computes and
 * shows the text on page 1. Positions are in twips; controls on page 0 are shifted up by the
 * height of the tab strip.
 */
#include "indices/ui/Calc_Caucao.h"

#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <variant>

namespace zev {

namespace {

// The tab strip takes the top of the tab control; page positions are counted below it (twips).
constexpr int kFaixaAbas = 375;
constexpr int kAlturaCaixa = 420;
// Top of each unpaid-rent row, read as kTopoLinhas[i - 1], so the control arrays must run over
// indices 1 to 3 and no further.
constexpr int kTopoLinhas[] = {3480, 3930, 4380};

// Example: naPagina(630, 450, 9225, 420) places the title at top 75 inside the page, because page
// coordinates start under the 375-twip tab strip.
QRect naPagina(int left, int top, int largura, int altura)
{
    return QRect(left, top - kFaixaAbas, largura, altura);
}

}  // namespace

Calc_Caucao::Calc_Caucao(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Caucao"), Variante{SelecaoFoco::PorTeclas, true}, regional,
                        parent)
{
    SSTab = abas(QStringLiteral("SSTab"), QRect(390, 1080, 10515, 5445),
                 {QStringLiteral("Parâmetros"), QStringLiteral("Resultado")});
    // Every parameter control is created with page 0 as its parent, so it shows only while that
    // page is current.
    QWidget* parametros = SSTab->widget(0);

    painel(QStringLiteral("Dados do Contrato"), naPagina(630, 450, 9225, 420), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Valor da Caução"), naPagina(630, 930, 3465, 390), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Data do Depósito"), naPagina(4110, 930, 2865, 390), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Data da Devolução"), naPagina(6990, 930, 2865, 390), Qt::AlignCenter, parametros);
    V_Caucao = caixa(QStringLiteral("V_Caucao"), naPagina(630, 1320, 3465, kAlturaCaixa), TipoCampo::Valor,
                     12, Qt::AlignHCenter, kMascaraValor, parametros);
    Deposito = caixa(QStringLiteral("Deposito"), naPagina(4110, 1320, 2865, kAlturaCaixa), TipoCampo::Data,
                     10, Qt::AlignHCenter, {}, parametros);
    Devolucao = caixa(QStringLiteral("Devolucao"), naPagina(6990, 1320, 2865, kAlturaCaixa), TipoCampo::Data,
                      10, Qt::AlignHCenter, {}, parametros);
    painel(QStringLiteral("Índice de Atualização Monetária da Caução: "),
           naPagina(630, 1800, 5655, kAlturaCaixa), Qt::AlignLeft, parametros);
    // Each index list is given one item and selects it at creation and again on every carrega.
    CboIndiceCaucao = lista(QStringLiteral("CboIndiceCaucao"), naPagina(6270, 1800, 3585, kAlturaCaixa),
                            {kIndiceCaucao}, parametros, OpcoesLista{kFonteNormal, true});

    painel(QStringLiteral("Aluguéis em Aberto"), naPagina(630, 2250, 9225, 420), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Nr."), naPagina(630, 2730, 675, 705), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Vencimento"), naPagina(1320, 2730, 2115, 705), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Aluguel R$"), naPagina(3450, 2730, 2205, 705), Qt::AlignCenter, parametros);
    painel(QStringLiteral("Multa R$"), naPagina(5670, 2730, 2205, 705), Qt::AlignCenter, parametros);
    Painel3D* jurosTitulo = painel(QStringLiteral("Juros Moratórios 1% a.m."),
                                   naPagina(7890, 2730, 1965, 705), Qt::AlignCenter, parametros);
    // Word wrap lets the long title break over the 705-twip-high header cell.
    jurosTitulo->setWordWrap(true);
    for (int i = Nr.primeiro(); i <= Nr.ultimo(); ++i) {
        const int top = kTopoLinhas[i - 1];
        Nr(i) =
            painel(QString::number(i), naPagina(630, top, 675, kAlturaCaixa), Qt::AlignCenter, parametros);
        // painel takes no name, so the row number panel is named afterwards: row 1 becomes Nr_1.
        Nr(i)->setObjectName(nomeIndexado(QStringLiteral("Nr"), i));
        Vencimento(i) =
            caixa(nomeIndexado(QStringLiteral("Vencimento"), i), naPagina(1320, top, 2115, kAlturaCaixa),
                  TipoCampo::Data, 10, Qt::AlignHCenter, {}, parametros);
        Aluguel(i) =
            caixa(nomeIndexado(QStringLiteral("Aluguel"), i), naPagina(3450, top, 2205, kAlturaCaixa),
                  TipoCampo::Valor, 12, Qt::AlignRight, kMascaraValor, parametros);
        Multa(i) = caixa(nomeIndexado(QStringLiteral("Multa"), i), naPagina(5670, top, 2205, kAlturaCaixa),
                         TipoCampo::Valor, 12, Qt::AlignRight, kMascaraValor, parametros);
        // The dark panel forms the cell, and the check box is its child, so the rectangle (300,
        // 45) is counted from the panel's corner, not the page's. The check box gets the same
        // background colour with white text so that it blends into the cell.
        Painel3D* fundo = painel({}, naPagina(7890, top, 1965, kAlturaCaixa), Qt::AlignLeft, parametros);
        fundo->setStyleSheet(QStringLiteral("background-color: #404040;"));
        Juros_Calcula(i) = caixaMarcacao(nomeIndexado(QStringLiteral("Juros_Calcula"), i),
                                         QRect(300, 45, 1500, 330), QStringLiteral("Calcular"), fundo);
        Juros_Calcula(i)->setStyleSheet(QStringLiteral("color: white; background-color: #404040;"));
    }
    painel(QStringLiteral("Índice de Atualização Monetária dos Aluguéis: "),
           naPagina(630, 4860, 5655, kAlturaCaixa), Qt::AlignLeft, parametros);
    CboIndiceAluguel = lista(QStringLiteral("CboIndiceAluguel"), naPagina(6270, 4860, 3585, kAlturaCaixa),
                             {kIndiceAluguel}, parametros, OpcoesLista{kFonteNormal, true});

    // The result box takes page 1's own coordinates, with no tab-strip shift applied.
    Text = textoResultado(QStringLiteral("Text"), QRect(135, 135, 10245, 4665), SSTab->widget(1));

    Calcula = botaoCalcula(3690);
    BT_Imprime = botaoImprime(5070);
    BT_Abandona = botaoAbandona(6450);

    // Focus starts at the tab control and then runs through page 0 row by row: date, rent, fine
    // and interest check of each unpaid rent in turn.
    QList<QWidget*> ordem{SSTab, V_Caucao, Deposito, Devolucao, CboIndiceCaucao};
    for (int i = Nr.primeiro(); i <= Nr.ultimo(); ++i)
        ordem << Vencimento(i) << Aluguel(i) << Multa(i) << Juros_Calcula(i);
    ordem << CboIndiceAluguel << Calcula << BT_Imprime << BT_Abandona;
    defineOrdemFoco(ordem);

    carrega();
    // This must follow carrega, which clears every box, Devolucao included.
    preencheHoje(Devolucao);
}

void Calc_Caucao::aoAtivar()
{
    // On a real activation, an empty deposit box brings page 0 forward with the focus on that box.
    // Once the box holds anything, the page and focus stay as they were.
    if (!V_Caucao->text().isEmpty())
        return;
    trazPagina(0);
    V_Caucao->setFocus(Qt::OtherFocusReason);
}

EntradaCaucao Calc_Caucao::entrada() const
{
    EntradaCaucao e;
    e.caucao = V_Caucao->text();
    e.deposito = Deposito->text();
    e.devolucao = Devolucao->text();
    for (int i = Nr.primeiro(); i <= Nr.ultimo(); ++i)
        e.alugueis[size_t(i - 1)] = {Vencimento(i)->text(), Aluguel(i)->text(), Multa(i)->text(),
                                     Juros_Calcula(i)->isChecked()};
    e.indiceCaucao = CboIndiceCaucao->currentText();
    e.indiceAluguel = CboIndiceAluguel->currentText();
    return e;
}

void Calc_Caucao::mostraLinhas(const EntradaCaucao& e)
{
    for (int i = Nr.primeiro(); i <= Nr.ultimo(); ++i) {
        const AluguelEmAberto& linha = e.alugueis[size_t(i - 1)];
        // Only boxes whose text changed are rewritten. The check boxes are never written back.
        for (const auto& [caixaLinha, texto] :
             {std::pair{Vencimento(i), linha.vencimento}, std::pair{Aluguel(i), linha.aluguel},
              std::pair{Multa(i), linha.multa}})
            if (caixaLinha->text() != texto)
                caixaLinha->setText(texto);
    }
}

QWidget* Calc_Caucao::campo(CampoCaucao campo) const
{
    switch (campo) {
    case CampoCaucao::V_Caucao:
        return V_Caucao;
    case CampoCaucao::Deposito:
        return Deposito;
    case CampoCaucao::Devolucao:
        return Devolucao;
    case CampoCaucao::Nenhum:
        break;
    }
    // Nenhum, and any value outside the enumeration, give null; recusa then reactivates the window
    // instead of focusing a field.
    return nullptr;
}

void Calc_Caucao::recusa(const QString& mensagem, QWidget* foco)
{
    // Page 0 first, so the field the focus goes back to can take it.
    trazPagina(0);
    mensagemAtencao(mensagem, foco);
}

void Calc_Caucao::calcula()
{
    EntradaCaucao e = entrada();
    const VerificacaoCaucao verificacao = verificaEntradaCaucao(e, regional());
    // The cleaned rows are written back before a refusal is shown, so the boxes already hold the
    // stripped texts when the message appears.
    mostraLinhas(e);
    if (const auto* recusada = std::get_if<RecusaCaucao>(&verificacao)) {
        recusa(recusada->mensagem, campo(recusada->foco));
        return;
    }

    setHourglass();
    const ResultadoCaucao r =
        calculaCaucao(std::get<EntradaCaucaoVerificada>(verificacao), CaminhoDados, regional());
    setDefaultPointer();
    // A message means the computation failed. erro selects the error box; otherwise it is an
    // attention message with no field to focus.
    if (r.mensagem) {
        // The former result, if any, stays: a failed click changes nothing.
        if (r.erro) {
            trazPagina(0);
            mensagemErro(this, QString(), *r.mensagem);
        } else {
            recusa(*r.mensagem);
        }
        return;
    }
    mostraTextoRelatorio(Text, r.texto);
    // Only a successful computation switches to the result page.
    trazPagina(1);
}

std::optional<PedidoImpressao> Calc_Caucao::pedidoImpressao()
{
    // The text is printed as it stands; an empty result box prints nothing.
    const QString texto = textoRelatorio(Text);
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return PedidoImpressao{kTituloCaucao, texto};
}

}  // namespace zev
