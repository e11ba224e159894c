/*
 * Builds the date-interval window: two date rows, a heading, and seven result panels, each
 * followed by its unit caption. Leaving either date box runs CalculaIntervalos, which reads both
 * texts through entrada, runs calculaIntervalos, and writes all seven panels through mostra. The
 * constructor calls LimpaIntervalos after carrega. Printing pairs the two dates with the panels as
 * shown.
 */
#include "calculators/ui/Calc_Data.h"

#include <QPushButton>

namespace zev {

namespace {

// The two date rows: caption panel, date box, unit panel; in twips.
constexpr JanelaCalculadora::Colunas kColunasDatas{2700, 2835, 5535, 1695, 7230, 1455, 405};
// The date rows are 480 twips apart. The interval heading follows at 2295, and the first result
// row at 2790.
constexpr int kTopoData1 = 1185;
constexpr int kTopoData2 = 1665;
constexpr int kTopoTitulo = 2295;

// The result rows: a result panel and its unit caption on the right.
constexpr int kResultadoLeft = 4590;
constexpr int kResultadoLargura = 2640;
constexpr int kUnidadeLeft = 7230;
constexpr int kUnidadeLargura = 1455;
constexpr int kPrimeiroResultado = 2790;
// With a 510-twip step, the seven result rows start at 2790, 3300, and so on up to 2790 + 6 * 510
// = 5850.
constexpr int kPassoResultado = 510;
constexpr int kAlturaResultado = 405;

}  // namespace

Calc_Data::Calc_Data(QWidget* parent, const ConfiguracaoRegional& regional)
    : JanelaCalculadora(QStringLiteral("Calc_Data"), Variante{SelecaoFoco::PorTeclas, true}, regional, parent)
{
    const QString formato = QStringLiteral("dd/mm/aaaa");
    Data1 = linhaEntrada(kColunasDatas, kTopoData1, QStringLiteral("Primeira Data: "),
                         QStringLiteral("Data1"), TipoCampo::Data, 10, formato)
                .caixa;
    Data2 = linhaEntrada(kColunasDatas, kTopoData2, QStringLiteral("Segunda Data: "), QStringLiteral("Data2"),
                         TipoCampo::Data, 10, formato)
                .caixa;
    linhaTitulo(kColunasDatas, kTopoTitulo, QStringLiteral("Intervalos de Tempo entre as duas Datas"));

    // Each entry holds a reference to a member pointer. The struct is const, but assigning through
    // linha.painel still sets P_Anos and the rest.
    const struct {
        Painel3D*& painel;
        const char* nome;
        const char* unidade;
    } linhas[] = {
        {P_Anos, "P_Anos", "Anos"},
        {P_Meses, "P_Meses", "Meses"},
        {P_Semanas, "P_Semanas", "Semanas"},
        {P_Dias, "P_Dias", "Dias"},
        {P_Horas, "P_Horas", "Horas"},
        {P_Minutos, "P_Minutos", "Minutos"},
        {P_Segundos, "P_Segundos", "Segundos"},
    };
    int topo = kPrimeiroResultado;
    for (const auto& linha : linhas) {
        // Each panel takes its member's name as object name. The unit caption is drawn beside it
        // with two leading blanks.
        linha.painel = painelResultado(QString::fromLatin1(linha.nome),
                                       QRect(kResultadoLeft, topo, kResultadoLargura, kAlturaResultado));
        painel(QStringLiteral("  ") + QString::fromLatin1(linha.unidade),
               QRect(kUnidadeLeft, topo, kUnidadeLargura, kAlturaResultado));
        topo += kPassoResultado;
    }

    BT_Imprime = botaoImprime(4350);
    BT_Abandona = botaoAbandona(5760);
    defineOrdemFoco({Data1, Data2, BT_Imprime, BT_Abandona});

    carrega();
    // The panels are cleared after carrega, so the window opens with a default result.
    LimpaIntervalos();
}

void Calc_Data::aoSairDoCampo(QWidget*)
{
    // The left widget is ignored; either date box recomputes all seven panels.
    CalculaIntervalos();
}

void Calc_Data::LimpaIntervalos()
{
    mostra(ResultadoIntervaloDatas{});
}

// The computation starts from the cleared panels (LimpaIntervalos) and fills them when both dates are
// valid.
void Calc_Data::CalculaIntervalos()
{
    mostra(calculaIntervalos(entrada(), regional()));
}

std::optional<PedidoImpressao> Calc_Data::pedidoImpressao()
{
    return PedidoImpressao{kTituloIntervaloDatas, textoRelatorioIntervalos(entrada(), resultadoMostrado())};
}

EntradaIntervaloDatas Calc_Data::entrada() const
{
    return {Data1->text(), Data2->text()};
}

ResultadoIntervaloDatas Calc_Data::resultadoMostrado() const
{
    // Positional order must follow ResultadoIntervaloDatas' members, the same order mostra writes
    // by name.
    return {P_Anos->caption(),  P_Meses->caption(),   P_Semanas->caption(), P_Dias->caption(),
            P_Horas->caption(), P_Minutos->caption(), P_Segundos->caption()};
}

void Calc_Data::mostra(const ResultadoIntervaloDatas& r)
{
    P_Anos->setCaption(r.anos);
    P_Meses->setCaption(r.meses);
    P_Semanas->setCaption(r.semanas);
    P_Dias->setCaption(r.dias);
    P_Horas->setCaption(r.horas);
    P_Minutos->setCaption(r.minutos);
    P_Segundos->setCaption(r.segundos);
}

}  // namespace zev
