#include "calculators/core/TaxaEfetiva.h"

#include "platform/core/Anuidade.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>
#include <optional>

namespace zev {

namespace {

// Width of the amount column of the report's first block.
constexpr int kLarguraValor = 14;

// The total financed with `parcela` added when it is numeric; nothing when an amount or the sum lies
// outside the money range. The boxes hold their amounts without a sign once left: a negative one is
// not numeric here either, and adds nothing.
std::optional<QString> soma(const QString& total, const QString& parcela,
                            const ConfiguracaoRegional& regional)
{
    if (!numeroSemSinal(parcela, regional))
        return total;
    const auto valorParcela = readMoney(parcela, regional);
    const auto valorTotal = readMoney(total, regional);
    if (!valorTotal || !valorParcela)
        return std::nullopt;
    const auto somado = valorTotal->tryAdd(*valorParcela);
    if (!somado)
        return std::nullopt;
    return formatMask(*somado, kMascaraValor, regional);
}

// Both rate panels: the monthly rate from the annuity relation, the annual one compounded from the
// monthly rate as shown (four decimals).
void calculaTaxas(double financiado, double prazo, double prestacao, ResultadoTaxaEfetiva& r,
                  const ConfiguracaoRegional& regional)
{
    const std::optional<double> taxa = annuityRate(prazo, prestacao, -financiado);
    if (!taxa) {
        r.taxaMensal = kSemTaxa;
        r.taxaAnual = kSemTaxa;
        return;
    }
    r.taxaMensal = formatMask(*taxa * 100, kMascaraTaxa, regional);
    const double mensal = readNumber(r.taxaMensal, regional).value_or(NAN);
    // NaN or infinity leave the annual panel empty.
    r.taxaAnual = formatMask((std::pow(1 + mensal / 100, 12) - 1) * 100, kMascaraTaxa, regional);
}

}  // namespace

ResultadoTaxaEfetiva calculaTaxaEfetiva(const EntradaTaxaEfetiva& e, const ConfiguracaoRegional& regional)
{
    ResultadoTaxaEfetiva r;
    if (!numeroSemSinal(e.vOriginal, regional))
        return r;
    const std::optional<QString> comIof = soma(e.vOriginal, e.iof, regional);
    const std::optional<QString> total = comIof ? soma(*comIof, e.tac, regional) : std::nullopt;
    if (!total)
        return r;
    r.vFinanciado = *total;
    const std::optional<double> prazo = numeroSemSinal(e.prazo, regional);
    const std::optional<double> prestacao = numeroSemSinal(e.prestacao, regional);
    // The panel's amount as shown: the typed value, or the sum with the mask.
    const std::optional<double> financiado = readNumber(r.vFinanciado, regional);
    if (!prazo || !prestacao || !financiado)
        return r;
    calculaTaxas(*financiado, *prazo, *prestacao, r, regional);
    return r;
}

QString textoRelatorioTaxaEfetiva(const EntradaTaxaEfetiva& e, const ResultadoTaxaEfetiva& r)
{
    const QString linhas[] = {
        QString(),
        QStringLiteral("Valor do Financiamento/Empréstimo ..........: R$ ") +
            alinhaDireita(e.vOriginal, kLarguraValor),
        QStringLiteral("Valor do IOF - Imposto Operações Financeiras: R$ ") +
            alinhaDireita(e.iof, kLarguraValor),
        QStringLiteral("Valor da TAC - Tarifa de Abertura de Crédito: R$ ") +
            alinhaDireita(e.tac, kLarguraValor),
        QString(46, QLatin1Char(' ')) + QString(17, QLatin1Char('-')),
        QStringLiteral("Valor Total do Financiamento/Empréstimo ....: R$ ") +
            alinhaDireita(r.vFinanciado, kLarguraValor),
        QString(),
        QStringLiteral("Prazo do Financiamento ..: ") + e.prazo + QStringLiteral(" meses"),
        QStringLiteral("Valor da Prestação Mensal: R$ ") + e.prestacao,
        QString(),
        QStringLiteral("Taxa Efetiva de Juros ao Mês: ") + r.taxaMensal + QStringLiteral("%"),
        QStringLiteral("Taxa Efetiva de Juros ao Ano: ") + r.taxaAnual + QStringLiteral("%"),
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + kFimLinha;
    return texto;
}

}  // namespace zev
