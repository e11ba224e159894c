#include "calculators/core/TaxaEfetiva.h"

#include "platform/core/Anuidade.h"
#include "platform/core/Numeros.h"
#include "shell/core/Reformatacao.h"
#include "shell/core/TextoRelatorio.h"

#include <cmath>
#include <optional>

namespace zev {

namespace {

// Width of the amount column of the report's first block.
constexpr int kLarguraValor = 14;

// The total financed with `parcela` added when it is numeric. Throws EstouroMonetario when the sum
// leaves the money range.
QString soma(const QString& total, const QString& parcela, const ConfiguracaoRegional& regional)
{
    if (!readsAsNumber(parcela, regional))
        return total;
    const ValorMonetario valor = readMoney(total, regional).value() + readMoney(parcela, regional).value();
    return formatMask(valor, kMascaraValor, regional);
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
    if (!readsAsNumber(e.vOriginal, regional))
        return r;
    try {
        r.vFinanciado = soma(soma(e.vOriginal, e.iof, regional), e.tac, regional);
    } catch (const EstouroMonetario&) {
        return r;
    }
    const std::optional<double> prazo = readNumber(e.prazo, regional);
    const std::optional<double> prestacao = readNumber(e.prestacao, regional);
    if (!prazo || !prestacao)
        return r;
    calculaTaxas(readNumber(r.vFinanciado, regional).value(), *prazo, *prestacao, r, regional);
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
