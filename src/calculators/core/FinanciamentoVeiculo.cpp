#include "calculators/core/FinanciamentoVeiculo.h"

#include "platform/core/Anuidade.h"
#include "platform/core/Numeros.h"
#include "shell/core/Reformatacao.h"
#include "shell/core/Rotinas.h"
#include "shell/core/TextoRelatorio.h"

#include <cmath>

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

// A figure worked out in floating point, rounded to cents by formatting it with the two-decimal mask
// and reading the text back; nothing when it is not finite or its text lies outside the money range.
std::optional<ValorMonetario> centavosPelaMascara(double valor, const ConfiguracaoRegional& regional)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    try {
        return readMoney(formatMask(valor, kMascaraValor, regional), regional);
    } catch (const EstouroMonetario&) {
        return std::nullopt;
    }
}

// One month of the table from the balance before it; nothing from the first figure past the range on.
ParcelaVeiculo mes(std::optional<ValorMonetario> saldoAnterior, double i, ValorMonetario prestacao,
                   const ConfiguracaoRegional& regional)
{
    ParcelaVeiculo p;
    if (!saldoAnterior)
        return p;
    p.juros = centavosPelaMascara(saldoAnterior->toDouble() * i, regional);
    if (!p.juros)
        return p;
    try {
        p.saldo = *saldoAnterior + *p.juros - prestacao;
    } catch (const EstouroMonetario&) {
        p.saldo.reset();
    }
    return p;
}

// An amount that passes a check: a number above 0 and at most `maximo`. A number beyond the money
// range is above every bound.
bool valorValido(const QString& texto, ValorMonetario maximo, const ConfiguracaoRegional& regional)
{
    try {
        const std::optional<ValorMonetario> valor = readMoney(texto, regional);
        return valor && *valor > ValorMonetario{} && *valor <= maximo;
    } catch (const EstouroMonetario&) {
        return false;
    }
}

std::optional<ErroVeiculo> verifica(const EntradaVeiculo& e, ResultadoVeiculo& r,
                                    const ConfiguracaoRegional& regional)
{
    if (!valorValido(e.valorOriginal, kMaximoValor, regional))
        return ErroVeiculo::ValorFinanciamento;
    if (e.pagamento == PagamentoEntrada::SemEntrada) {
        r.valorEntrada.clear();
    } else {
        if (!valorValido(e.valorEntrada, kMaximoParcela, regional))
            return ErroVeiculo::ValorEntrada;
        if (e.pagamento == PagamentoEntrada::Diluida && e.sistema == SistemaFinanciamento::CDC)
            return ErroVeiculo::EntradaDiluida;
    }
    if (!e.iof.isEmpty() && !valorValido(e.iof, kMaximoParcela, regional))
        return ErroVeiculo::ValorIOF;
    if (!e.tac.isEmpty() && !valorValido(e.tac, kMaximoParcela, regional))
        return ErroVeiculo::ValorTAC;
    const std::optional<double> taxa = readNumber(e.taxaMensal, regional);
    if (!taxa || *taxa <= 0 || *taxa > kMaximoTaxa)
        return ErroVeiculo::TaxaJuros;
    // The term box shows whole months once left; a fraction typed without leaving it counts its whole
    // part, so a term below one month is refused rather than dividing by zero.
    const std::optional<double> prazo = readNumber(e.prazo, regional);
    if (!prazo || *prazo <= 0 || *prazo > kMaximoPrazo || std::trunc(*prazo) < 1)
        return ErroVeiculo::Prazo;
    return std::nullopt;
}

// The figures, from the total financed, the rate as a fraction and the term in months.
CalculoVeiculo calcula(const EntradaVeiculo& e, ValorMonetario financiado, double i, int n,
                       const ConfiguracaoRegional& regional)
{
    CalculoVeiculo c;
    c.financiado = financiado;
    // The payment exists for every validated input (rate above 0, 1 to 99 periods) and lies within
    // (1 + i) x |F|, so its cents fit the money range; its sign is the cash-flow convention's, the
    // instalment is its absolute value.
    const double pagamento = annuityPayment(i, n, financiado.toDouble()).value();
    c.prestacao = centavosPelaMascara(std::abs(pagamento), regional).value();
    if (e.pagamento == PagamentoEntrada::Diluida) {
        const ValorMonetario entrada = readMoney(e.valorEntrada, regional).value();
        c.entradaDiluida =
            ValorMonetario::fromDouble(Arredonda(ValorMonetario::fromDouble(entrada.toDouble() / n)));
    }
    c.totalJuros = c.prestacao * n - financiado;
    c.custoTotal = (c.prestacao + c.entradaDiluida) * n;

    std::optional<ValorMonetario> saldo = financiado;
    c.parcelas.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        c.parcelas.push_back(mes(saldo, i, c.prestacao, regional));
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
    // readMoney leaves out a text that is not a number and throws for one outside the money range.
    try {
        const std::optional<ValorMonetario> original = readMoney(e.valorOriginal, regional);
        if (!original)
            return {};
        QString painel = e.valorOriginal;
        ValorMonetario total = *original;
        const auto soma = [&](const std::optional<ValorMonetario>& termo) {
            if (termo) {
                total = total + *termo;
                painel = reais(total, regional);
            }
        };
        if (e.pagamento != PagamentoEntrada::SemEntrada) {
            if (const std::optional<ValorMonetario> entrada = readMoney(e.valorEntrada, regional))
                soma(-*entrada);
        }
        soma(readMoney(e.iof, regional));
        soma(readMoney(e.tac, regional));
        return painel;
    } catch (const EstouroMonetario&) {
        return {};
    }
}

ResultadoVeiculo calculaFinanciamentoVeiculo(const EntradaVeiculo& e, const ConfiguracaoRegional& regional)
{
    ResultadoVeiculo r;
    r.valorEntrada = e.valorEntrada;
    r.financiado = calculaTotalFinanciado(e, regional);
    r.erro = verifica(e, r, regional);
    if (r.erro)
        return r;

    // Every check passed: the panel holds an amount, the rate and term are numbers in range.
    const ValorMonetario financiado = readMoney(r.financiado, regional).value();
    const double i = readNumber(e.taxaMensal, regional).value() / 100;
    const int n = static_cast<int>(std::trunc(readNumber(e.prazo, regional).value()));
    r.calculo = calcula(e, financiado, i, n, regional);
    r.texto = texto(e, r, n, regional);
    return r;
}

}  // namespace zev
