// What every calculator window does alike, run over one table of the eleven windows (the rent and
// deposit windows included): Enter walks the focus order without pressing a button, and "Sair" unloads
// the window, with or without the hourglass, so that the next opening starts afresh.
#include "calculators/ui/Calc_Antecip.h"
#include "calculators/ui/Calc_Atual.h"
#include "calculators/ui/Calc_ConvTaxa.h"
#include "calculators/ui/Calc_Data.h"
#include "calculators/ui/Calc_DataAdd.h"
#include "calculators/ui/Calc_Financ.h"
#include "calculators/ui/Calc_PA.h"
#include "calculators/ui/Calc_TaxaEF.h"
#include "calculators/ui/Calc_Veiculo.h"
#include "indices/ui/Calc_Aluguel.h"
#include "indices/ui/Calc_Caucao.h"

#include "calculators/ui/support/Calculadora.h"
#include "common/PastaTeste.h"
#include "platform/core/Datas.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Painel3D.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace zev {
namespace {

using Fabrica = std::unique_ptr<JanelaCalculadora> (*)();

template <class Janela> std::unique_ptr<JanelaCalculadora> fabrica()
{
    return std::make_unique<Janela>(nullptr, ConfiguracaoRegional::brasil());
}

// A control by its name, and a text: what the user types or chooses there, or what it shows.
struct Campo {
    const char* controle;
    const char* texto;
};

struct JanelaDaTabela {
    const char* nome;  // the window's name
    Fabrica fabrica;
    // The controls in Enter order, from the one that holds the focus when the window opens; the next
    // Enter after the last brings the focus back to the first.
    std::vector<const char*> ordemFoco;
    // The user's input before "Sair": a text typed into a box and left, an item chosen in a list, or
    // a button clicked (its text is not used).
    std::vector<Campo> preenche;
    // What the window shows at every opening, and still shows once Enter has walked the focus order.
    std::vector<Campo> abertura;
    bool ampulhetaAoSair;
    const char* sair = "BT_Abandona";
    const char* enterFica = nullptr;  // a result text that keeps Enter for itself (a new line)
};

void PrintTo(const JanelaDaTabela& j, std::ostream* os)
{
    *os << j.nome;
}

// Today, for every window that presets a date.
constexpr const char* kHoje = "15/03/2024";

const JanelaDaTabela kJanelas[] = {
    {.nome = "Calc_Aluguel",
     .fabrica = fabrica<Calc_Aluguel>,
     .ordemFoco = {"Data", "Aluguel", "CboPeriodo", "CboIndice", "Calcular", "BT_Imprime", "Sair", "Text"},
     .preenche = {{"Data", "150512"}, {"Aluguel", "1000"}, {"CboPeriodo", "ANUAL"}},
     .abertura = {{"Data", ""}, {"Aluguel", ""}, {"CboPeriodo", ""}, {"CboIndice", ""}, {"Text", ""}},
     .ampulhetaAoSair = true,
     .sair = "Sair",
     .enterFica = "Text"},
    {.nome = "Calc_Caucao",
     .fabrica = fabrica<Calc_Caucao>,
     .ordemFoco = {"V_Caucao",        "Deposito",         "Devolucao",
                   "CboIndiceCaucao", "Vencimento_1",     "Aluguel_1",
                   "Multa_1",         "Juros_Calcula_1",  "Vencimento_2",
                   "Aluguel_2",       "Multa_2",          "Juros_Calcula_2",
                   "Vencimento_3",    "Aluguel_3",        "Multa_3",
                   "Juros_Calcula_3", "CboIndiceAluguel", "Calcula",
                   "BT_Imprime",      "BT_Abandona",      "SSTab"},
     .preenche = {{"V_Caucao", "1000"},
                  {"Deposito", "15/01/2014"},
                  {"Devolucao", "15/04/2014"},
                  {"Vencimento_1", "10/01/2014"},
                  {"Aluguel_1", "500"}},
     .abertura = {{"V_Caucao", ""},
                  {"Deposito", ""},
                  {"Devolucao", kHoje},
                  {"Vencimento_1", ""},
                  {"Aluguel_1", ""},
                  {"Multa_1", ""},
                  {"Text", ""},
                  {"SSTab", "Parâmetros"}},
     .ampulhetaAoSair = true},
    {.nome = "Calc_PA",
     .fabrica = fabrica<Calc_PA>,
     .ordemFoco = {"Prestacao", "Vencimento", "Pagamento", "Pago", "BT_Imprime", "BT_Abandona"},
     .preenche =
         {{"Prestacao", "1000"}, {"Vencimento", "10/01/2012"}, {"Pagamento", "24/02/2012"}, {"Pago", "900"}},
     .abertura = {{"Prestacao", ""},
                  {"Vencimento", ""},
                  {"Pagamento", ""},
                  {"Pago", ""},
                  {"Atraso", ""},
                  {"Multa", ""},
                  {"Juros", ""},
                  {"Prestacao_Correta", ""},
                  {"SSPanel19", "Diferença"},
                  {"Diferenca", ""},
                  {"Indebito", ""},
                  {"Taxa_Mensal", ""},
                  {"Taxa_Anual", ""}},
     .ampulhetaAoSair = true},
    {.nome = "Calc_Antecip",
     .fabrica = fabrica<Calc_Antecip>,
     .ordemFoco = {"Prestacao", "Parcelas", "Hoje", "Vencimento", "Taxa_Mensal", "Text1", "BT_Imprime",
                   "BT_Abandona"},
     .preenche = {{"Prestacao", "1000"},
                  {"Parcelas", "3"},
                  {"Hoje", "01/01/2024"},
                  {"Vencimento", "31/01/2024"},
                  {"Taxa_Mensal", "1"}},
     .abertura = {{"Prestacao", ""},
                  {"Parcelas", ""},
                  {"TT_Prestacao", ""},
                  {"Hoje", kHoje},
                  {"Vencimento", ""},
                  {"Taxa_Mensal", ""},
                  {"Text1", ""},
                  {"Total", ""},
                  {"Abatimento", ""}},
     .ampulhetaAoSair = false},
    {.nome = "Calc_TaxaEF",
     .fabrica = fabrica<Calc_TaxaEF>,
     .ordemFoco = {"V_Original", "IOF", "TAC", "Prazo", "Prestacao", "BT_Imprime", "BT_Abandona"},
     .preenche = {{"V_Original", "10000"}, {"Prazo", "3"}, {"Prestacao", "3467,55"}},
     .abertura = {{"V_Original", ""},
                  {"IOF", ""},
                  {"TAC", ""},
                  {"V_Financiado", ""},
                  {"Prazo", ""},
                  {"Prestacao", ""},
                  {"Taxa_Mensal", ""},
                  {"Taxa_Anual", ""}},
     .ampulhetaAoSair = false},
    // The tab control comes first in the order, but Activate puts the focus on the empty value box.
    {.nome = "Calc_Veiculo",
     .fabrica = fabrica<Calc_Veiculo>,
     .ordemFoco = {"V_Original", "CboEntrada", "V_Entrada", "V_IOF", "V_TAC", "Taxa_Mensal", "Prazo",
                   "Calcula", "BT_Imprime", "BT_Abandona", "SSTab", "CboSistema"},
     .preenche = {{"V_Original", "10000"}, {"Taxa_Mensal", "2"}, {"Prazo", "3"}, {"Calcula", ""}},
     .abertura = {{"SSTab", "Parâmetros"},
                  {"CboSistema", "CDC"},
                  {"V_Original", ""},
                  {"CboEntrada", "Sem Entrada"},
                  {"V_Entrada", ""},
                  {"V_IOF", ""},
                  {"V_TAC", ""},
                  {"V_Financiado", ""},
                  {"Taxa_Mensal", ""},
                  {"Prazo", ""},
                  {"Text", ""}},
     .ampulhetaAoSair = true},
    // Before a choice the options are one stop and every input box is hidden.
    {.nome = "Calc_Financ",
     .fabrica = fabrica<Calc_Financ>,
     .ordemFoco = {"Calc_Taxa", "Calcula", "BT_Imprime", "BT_Abandona"},
     .preenche = {{"Calc_Parcela", ""},
                  {"iTaxa", "1"},
                  {"iMeses", "12"},
                  {"iValorPresente", "1000"},
                  {"Calcula", ""}},
     .abertura =
         {{"iTaxa", ""}, {"iMeses", ""}, {"iParcela", ""}, {"iValorPresente", ""}, {"Resultado", "?"}},
     .ampulhetaAoSair = false},
    {.nome = "Calc_Atual",
     .fabrica = fabrica<Calc_Atual>,
     .ordemFoco = {"S_Taxa_Mensal", "S_Valor", "S_Prazo", "BT_Imprime", "BT_Abandona"},
     .preenche = {{"S_Taxa_Mensal", "1"}, {"S_Valor", "1000"}, {"S_Prazo", "12"}},
     .abertura = {{"S_Taxa_Mensal", ""},
                  {"S_Taxa_Anual", ""},
                  {"S_Valor", ""},
                  {"S_Prazo", ""},
                  {"S_Resultado_Taxa", ""},
                  {"S_Juros", ""},
                  {"S_Atualizado", ""},
                  {"C_Taxa_Mensal", ""},
                  {"C_Taxa_Anual", ""},
                  {"C_Valor", ""},
                  {"C_Prazo", ""},
                  {"C_Resultado_Taxa", ""},
                  {"C_Juros", ""},
                  {"C_Atualizado", ""}},
     .ampulhetaAoSair = false},
    {.nome = "Calc_ConvTaxa",
     .fabrica = fabrica<Calc_ConvTaxa>,
     .ordemFoco = {"iTaxa_m", "iTaxa_a", "BT_Imprime", "BT_Abandona"},
     .preenche = {{"iTaxa_m", "1"}, {"iTaxa_a", "12"}},
     .abertura = {{"iTaxa_m", ""}, {"Resultado_A", ""}, {"iTaxa_a", ""}, {"Resultado_M", ""}},
     .ampulhetaAoSair = false},
    {.nome = "Calc_Data",
     .fabrica = fabrica<Calc_Data>,
     .ordemFoco = {"Data1", "Data2", "BT_Imprime", "BT_Abandona"},
     .preenche = {{"Data1", "01/01/2024"}, {"Data2", "07/01/2024"}},
     .abertura = {{"Data1", ""},
                  {"Data2", ""},
                  {"P_Anos", ""},
                  {"P_Meses", ""},
                  {"P_Semanas", ""},
                  {"P_Dias", ""},
                  {"P_Horas", ""},
                  {"P_Minutos", ""},
                  {"P_Segundos", ""}},
     .ampulhetaAoSair = true},
    {.nome = "Calc_DataAdd",
     .fabrica = fabrica<Calc_DataAdd>,
     .ordemFoco = {"Data", "CboCalculo", "CboIntervalo", "Quantidade", "BT_Imprime", "BT_Abandona"},
     .preenche =
         {{"Data", "01/01/2024"}, {"CboCalculo", "Adição"}, {"CboIntervalo", "Dias"}, {"Quantidade", "5"}},
     .abertura =
         {{"Data", ""}, {"CboCalculo", ""}, {"CboIntervalo", ""}, {"Quantidade", ""}, {"Resultado", ""}},
     .ampulhetaAoSair = true},
};

// What a control shows: a box's or a result text's text, a panel's caption, a list's chosen item, the
// caption of the page in front.
QString mostrado(const QWidget* controle)
{
    if (const auto* caixa = qobject_cast<const QLineEdit*>(controle))
        return caixa->text();
    if (const auto* painel = qobject_cast<const Painel3D*>(controle))
        return painel->caption();
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(controle))
        return texto->toPlainText();
    if (const auto* lista = qobject_cast<const QComboBox*>(controle))
        return lista->currentText();
    if (const auto* abas = qobject_cast<const QTabWidget*>(controle))
        return abas->tabText(abas->currentIndex());
    ADD_FAILURE() << "no text to read in " << controle->objectName().toStdString();
    return {};
}

class ComportamentoComum : public testing::TestWithParam<JanelaDaTabela> {
  protected:
    void SetUp() override
    {
        m_pastaAnterior = PastaPrograma;
        m_dadosAnterior = CaminhoDados;
        PastaPrograma = pasta.path();
        CaminhoDados = pasta.path();
        JanelaCalculadora::defineRelogio([] { return DataHora::fromDate(2024, 3, 15); });
        installMessageHandler([this](const Mensagem& m) {
            mensagens.append(m.texto);
            return true;
        });
        abre();
    }

    void TearDown() override
    {
        janela.reset();
        installMessageHandler({});
        JanelaCalculadora::defineRelogio({});
        PastaPrograma = m_pastaAnterior;
        CaminhoDados = m_dadosAnterior;
        setDefaultPointer();
    }

    // A new window, shown and active, with the focus on the first control of its order.
    void abre()
    {
        janela = GetParam().fabrica();
        ASSERT_TRUE(teste::mostraAtiva(janela.get()));
        QWidget* primeiro = controle(GetParam().ordemFoco.front());
        ASSERT_TRUE(primeiro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return primeiro->hasFocus(); })) << focado();
    }

    QWidget* controle(const char* nome) const
    {
        auto* c = janela->findChild<QWidget*>(QString::fromLatin1(nome));
        if (!c) {
            ADD_FAILURE() << GetParam().nome << " has no control " << nome;
        }
        return c;
    }

    // The name of the control that holds the focus, for a failure's message.
    static std::string focado()
    {
        const QWidget* w = QApplication::focusWidget();
        return "the focus is on " + (w ? w->objectName().toStdString() : std::string("nothing"));
    }

    // The texts of the controls that the row lists as shown at opening.
    QStringList abertura() const
    {
        QStringList textos;
        for (const Campo& c : GetParam().abertura) {
            const QWidget* w = controle(c.controle);
            textos.append(w ? mostrado(w) : QStringLiteral("(none)"));
        }
        return textos;
    }

    static QStringList esperadoNaAbertura()
    {
        QStringList textos;
        for (const Campo& c : GetParam().abertura)
            textos.append(QString::fromUtf8(c.texto));
        return textos;
    }

    void executa(const Campo& passo)
    {
        QWidget* w = controle(passo.controle);
        if (!w)
            return;
        if (auto* caixa = qobject_cast<QLineEdit*>(w)) {
            teste::preencheESai(caixa, QString::fromUtf8(passo.texto));
        } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
            lista->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            const int item = lista->findText(QString::fromUtf8(passo.texto));
            ASSERT_GE(item, 0) << passo.controle << " has no item " << passo.texto;
            lista->setCurrentIndex(item);
            teste::tecla(Qt::Key_Tab);
        } else if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
            QTest::mouseClick(botao, Qt::LeftButton);
            QCoreApplication::processEvents();
        } else {
            ADD_FAILURE() << "cannot act on " << passo.controle;
        }
    }

    // Enter (or `tecla`) in `de`, which holds the focus, moves it to `para`; a control that keeps Enter
    // takes it as a new line, and Tab moves on from it.
    void passa(const char* de, const char* para, Qt::Key tecla)
    {
        if (GetParam().enterFica && qstrcmp(de, GetParam().enterFica) == 0) {
            const QString antes = mostrado(controle(de));
            teste::tecla(tecla);
            EXPECT_TRUE(controle(de)->hasFocus()) << "Enter left " << de << "; " << focado();
            EXPECT_EQ(mostrado(controle(de)), antes + QStringLiteral("\n"));
            tecla = Qt::Key_Tab;
        }
        teste::tecla(tecla);
        QWidget* proximo = controle(para);
        ASSERT_TRUE(proximo);
        EXPECT_TRUE(proximo->hasFocus()) << "from " << de << " expected " << para << "; " << focado();
    }

    teste::PastaTeste pasta;
    std::unique_ptr<JanelaCalculadora> janela;
    QStringList mensagens;

  private:
    QString m_pastaAnterior;
    QString m_dadosAnterior;
};

// Enter in every control moves the focus on, through the whole order and back to its start (the
// keypad's Enter too); no button is pressed, so nothing is computed or printed and no message comes.
TEST_P(ComportamentoComum, EnterWalksTheFocusOrderAndNeverPressesAButton)
{
    const std::vector<const char*>& ordem = GetParam().ordemFoco;
    for (size_t i = 1; i < ordem.size(); ++i)
        passa(ordem[i - 1], ordem[i], Qt::Key_Return);
    EXPECT_EQ(abertura(), esperadoNaAbertura());
    passa(ordem.back(), ordem.front(), Qt::Key_Enter);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
}

// "Sair" closes the window as a cancel, with the hourglass where the window sets it; the next window
// puts the default pointer back as it becomes active and shows nothing of what the user typed.
TEST_P(ComportamentoComum, SairUnloadsAndTheNextOpeningStartsAfresh)
{
    for (const Campo& passo : GetParam().preenche)
        executa(passo);
    ASSERT_NE(abertura(), esperadoNaAbertura()) << "the input changed nothing the table lists";

    auto* sair = qobject_cast<QAbstractButton*>(controle(GetParam().sair));
    ASSERT_TRUE(sair);
    EXPECT_EQ(sair->text(), QStringLiteral("Sair"));
    QTest::mouseClick(sair, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), QDialog::Rejected);
    EXPECT_EQ(hourglassShown(), GetParam().ampulhetaAoSair);

    janela.reset();
    setHourglass();  // as the menu command does before it opens a window
    abre();
    EXPECT_FALSE(hourglassShown());  // Activate restores the default pointer
    EXPECT_EQ(abertura(), esperadoNaAbertura());
}

INSTANTIATE_TEST_SUITE_P(Janelas, ComportamentoComum, testing::ValuesIn(kJanelas),
                         [](const testing::TestParamInfo<JanelaDaTabela>& caso) {
                             return std::string(caso.param.nome);
                         });

}  // namespace
}  // namespace zev
