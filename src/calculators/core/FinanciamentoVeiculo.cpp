#include "calculators/core/FinanciamentoVeiculo.h"

#include "platform/core/Anuidade.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/Rotinas.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>
#include <variant>

namespace zev {

namespace {

// Upper bounds of the checks, inclusive.
const ValorMonetario kMaximoValor = ValorMonetario::fromCents(9'999'999'900);
const ValorMonetario kMaximoParcela = ValorMonetario::fromCents(999'999'900);
constexpr double kMaximoTaxa = 99;
constexpr double kMaximoPrazo = 99;

// Width of the amount columns of the result text.
constexpr int kColuna = 14;

QString reais(ValorMonetario valor, const ConfiguracaoRegional& regional)
{
    return formatMask(valor, kMascaraValor, regional);
}

// One month of the table from the balance before it; nothing from the first figure past the range on.
// The interest is worked out in floating point and rounded to cents as the two-decimal mask shows it.
ParcelaVeiculo mes(std::optional<ValorMonetario> saldoAnterior, double i, ValorMonetario prestacao)
{
    ParcelaVeiculo p;
    if (!saldoAnterior)
        return p;
    p.juros = ValorMonetario::tryCentsFromDouble(saldoAnterior->toDouble() * i);
    if (!p.juros)
        return p;
    if (const std::optional<ValorMonetario> comJuros = saldoAnterior->tryAdd(*p.juros))
        p.saldo = comJuros->trySubtract(prestacao);
    return p;
}

// The amount of a text that passes a check: a number above 0 and at most `maximo`. A number beyond
// the money range is above every bound.
std::optional<ValorMonetario> valorAceito(const QString& texto, ValorMonetario maximo,
                                          const ConfiguracaoRegional& regional)
{
    const Leitura<ValorMonetario> valor = readMoney(texto, regional);
    if (!valor || *valor <= ValorMonetario{} || *valor > maximo)
        return std::nullopt;
    return *valor;
}

// The inputs once the checks of "Calcular" passed; only verifica makes one, so the computation never
// starts from inputs that were not checked.
class VeiculoVerificado {
  public:
    ValorMonetario financiado;                     // F, the amount of the panel "Total do Financiamento"
    std::optional<ValorMonetario> entradaDiluida;  // the whole entry when it is spread over the instalments
    double i = 0;                                  // the rate, as a fraction a month
    int n = 0;                                     // the term, in whole months

  private:
    friend std::variant<VeiculoVerificado, ErroVeiculo> verifica(const EntradaVeiculo& e, ResultadoVeiculo& r,
                                                                 const ConfiguracaoRegional& regional);
    VeiculoVerificado() = default;
};

std::variant<VeiculoVerificado, ErroVeiculo> verifica(const EntradaVeiculo& e, ResultadoVeiculo& r,
                                                      const ConfiguracaoRegional& regional)
{
    VeiculoVerificado v;
    if (!valorAceito(e.valorOriginal, kMaximoValor, regional))
        return ErroVeiculo::ValorFinanciamento;
    if (e.pagamento == PagamentoEntrada::SemEntrada) {
        r.valorEntrada.clear();
    } else {
        const std::optional<ValorMonetario> entrada = valorAceito(e.valorEntrada, kMaximoParcela, regional);
        if (!entrada)
            return ErroVeiculo::ValorEntrada;
        if (e.pagamento == PagamentoEntrada::Diluida && e.sistema == SistemaFinanciamento::CDC)
            return ErroVeiculo::EntradaDiluida;
        if (e.pagamento == PagamentoEntrada::Diluida)
            v.entradaDiluida = entrada;
    }
    if (!e.iof.isEmpty() && !valorAceito(e.iof, kMaximoParcela, regional))
        return ErroVeiculo::ValorIOF;
    if (!e.tac.isEmpty() && !valorAceito(e.tac, kMaximoParcela, regional))
        return ErroVeiculo::ValorTAC;
    const std::optional<double> taxa = readNumber(e.taxaMensal, regional);
    if (!taxa || *taxa <= 0 || *taxa > kMaximoTaxa)
        return ErroVeiculo::TaxaJuros;
    // The term box shows whole months once left; a fraction typed without leaving it counts its whole
    // part, so a term below one month is refused rather than dividing by zero.
    const std::optional<double> prazo = readNumber(e.prazo, regional);
    if (!prazo || *prazo <= 0 || *prazo > kMaximoPrazo || std::trunc(*prazo) < 1)
        return ErroVeiculo::Prazo;
    // The checked amounts keep the total far inside the money range, so the panel holds an amount.
    const Leitura<ValorMonetario> financiado = readMoney(r.financiado, regional);
    if (!financiado)
        return ErroVeiculo::ValorFinanciamento;
    v.financiado = *financiado;
    v.i = *taxa / 100;
    v.n = static_cast<int>(std::trunc(*prazo));
    return v;
}

// The figures, from the checked inputs.
CalculoVeiculo calcula(const VeiculoVerificado& v)
{
    const ValorMonetario financiado = v.financiado;
    const double i = v.i;
    const int n = v.n;
    CalculoVeiculo c;
    c.financiado = financiado;
    // The payment exists for every validated input (rate above 0, 1 to 99 periods) and lies within
    // (1 + i) x |F|, so its cents fit the money range; its sign is the cash-flow convention's, the
    // instalment is its absolute value.
    const double pagamento = annuityPayment(i, n, financiado.toDouble()).value();
    c.prestacao = ValorMonetario::tryCentsFromDouble(std::abs(pagamento)).value();
    // The share of the spread entry: the quotient worked out in floating point to four decimals, then
    // rounded half-up to cents.
    if (v.entradaDiluida)
        c.entradaDiluida = arredondaCentavos(ValorMonetario::fromDouble(v.entradaDiluida->toDouble() / n));
    c.totalJuros = c.prestacao * n - financiado;
    c.custoTotal = (c.prestacao + c.entradaDiluida) * n;

    std::optional<ValorMonetario> saldo = financiado;
    c.parcelas.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        c.parcelas.push_back(mes(saldo, i, c.prestacao));
        saldo = c.parcelas.back().saldo;
    }
    return c;
}

// The last two characters of "00" joined to the text: a month count as two digits.
QString doisDigitos(const QString& texto)
{
    return (QStringLiteral("00") + texto).right(2);
}

QString texto(const EntradaVeiculo& e, const ResultadoVeiculo& r, int n, const ConfiguracaoRegional& regional)
{
    const CalculoVeiculo& c = r.calculo;
    const auto coluna = [](const QString& valor) { return alinhaDireita(valor, kColuna); };
    const auto valor = [&](std::optional<ValorMonetario> v) {
        return coluna(v ? reais(*v, regional) : QString());
    };

    QStringList linhas{
        QStringLiteral(" ------------------------[ PARÂMETROS ]------------------------"),
        QString(),
        QStringLiteral(" Sistema de Financiamento..................: ") + kItensSistema.value(int(e.sistema)),
        QStringLiteral(" Valor do Financiamento....................: R$") + coluna(e.valorOriginal),
        QStringLiteral(" Pagamento da Entrada......................: ") +
            kItensEntrada.value(int(e.pagamento)),
        QStringLiteral(" Valor Total da Entrada....................: R$") + coluna(r.valorEntrada),
        QStringLiteral(" Valor do IOF - Imposto s/Oper.Financeiras.: R$") + coluna(e.iof),
        QStringLiteral(" Valor da TAC - Taxas p/Abertura de Crédito: R$") + coluna(e.tac),
        QStringLiteral(" Total do Financiamento....................: R$") + coluna(r.financiado),
        QStringLiteral(" Taxa Mensal de Juros......................: ") + e.taxaMensal + QStringLiteral("%"),
        QStringLiteral(" Prazo do Financiamento....................: ") + e.prazo + QStringLiteral(" meses"),
        QString(),
        QStringLiteral(" -----------------[ RESULTADO DO CÁLCULO ]---------------------"),
        QString(),
    };
    if (e.pagamento == PagamentoEntrada::Diluida) {
        linhas << QStringLiteral(" (A) Valor da Prestação.........: R$ ") + valor(c.prestacao)
               << QStringLiteral(" (B) Entrada Diluída em ") + doisDigitos(e.prazo) +
                      QStringLiteral(" vezes: R$ ") + valor(c.entradaDiluida)
               << QStringLiteral(" Valor da Prestação Final (A+B).: R$ ") +
                      valor(c.prestacao + c.entradaDiluida);
    } else {
        linhas << QStringLiteral(" Valor da Prestação.............: R$ ") + valor(c.prestacao);
    }
    linhas << QStringLiteral(" Total de Juros do Financiamento: R$ ") + valor(c.totalJuros)
           << QStringLiteral(" Custo Total do Financiamento...: R$ ") + valor(c.custoTotal)
           << QStringLiteral(" Metodologia do Cálculo.........: Tabela Price") << QString()
           << QStringLiteral(" --------------[ DEMONSTRATIVO DO PARCELAMENTO ]---------------") << QString();

    const QString borda = QStringLiteral(" +---------+----------------+----------------+----------------+");
    linhas << borda << QStringLiteral(" |   Nr.   |                |    Valor da    |    Saldo do    |")
           << QStringLiteral(" | Parcela |      Juros     |    Prestação   | Financiamento  |") << borda
           << QStringLiteral(" |         |                |                | ") + valor(c.financiado) +
                  QStringLiteral(" |");
    const QString prestacaoColuna = valor(-(c.prestacao + c.entradaDiluida));
    const QString total = doisDigitos(QString::number(n));
    for (std::size_t k = 0; k < c.parcelas.size(); ++k) {
        linhas << QStringLiteral(" |  ") + doisDigitos(QString::number(k + 1)) + QStringLiteral("/") + total +
                      QStringLiteral("  | ") + valor(c.parcelas[k].juros) + QStringLiteral(" | ") +
                      prestacaoColuna + QStringLiteral(" | ") + valor(c.parcelas[k].saldo) +
                      QStringLiteral(" |");
    }
    linhas << borda;

    QString resultado;
    for (const QString& linha : std::as_const(linhas))
        resultado += linha + kFimLinha;
    return resultado;
}

}  // namespace

QString calculaTotalFinanciado(const EntradaVeiculo& e, const ConfiguracaoRegional& regional)
{
    // A term that is not a number is left out; one outside the money range, or a total beyond it,
    // leaves the panel blank.
    const Leitura<ValorMonetario> original = readMoney(e.valorOriginal, regional);
    if (!original)
        return {};
    QString painel = e.valorOriginal;
    ValorMonetario total = *original;
    // False when the term, or the total with it, lies outside the money range.
    const auto soma = [&](const Leitura<ValorMonetario>& termo, bool subtrai) {
        if (termo.naoNumero())
            return true;
        if (termo.foraDaFaixa())
            return false;
        const std::optional<ValorMonetario> parcela = subtrai ? (*termo).tryNegate() : *termo;
        const std::optional<ValorMonetario> novo = parcela ? total.tryAdd(*parcela) : std::nullopt;
        if (!novo)
            return false;
        total = *novo;
        painel = reais(total, regional);
        return true;
    };
    if (e.pagamento != PagamentoEntrada::SemEntrada && !soma(readMoney(e.valorEntrada, regional), true))
        return {};
    if (!soma(readMoney(e.iof, regional), false) || !soma(readMoney(e.tac, regional), false))
        return {};
    return painel;
}

ResultadoVeiculo calculaFinanciamentoVeiculo(const EntradaVeiculo& e, const ConfiguracaoRegional& regional)
{
    ResultadoVeiculo r;
    r.valorEntrada = e.valorEntrada;
    r.financiado = calculaTotalFinanciado(e, regional);
    const auto verificacao = verifica(e, r, regional);
    if (const auto* erro = std::get_if<ErroVeiculo>(&verificacao)) {
        r.erro = *erro;
        return r;
    }
    const VeiculoVerificado& v = std::get<VeiculoVerificado>(verificacao);
    r.calculo = calcula(v);
    r.texto = texto(e, r, v.n, regional);
    return r;
}

}  // namespace zev
