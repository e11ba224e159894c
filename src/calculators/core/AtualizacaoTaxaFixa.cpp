#include "calculators/core/AtualizacaoTaxaFixa.h"

#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>
#include <optional>

namespace zev {

namespace {

using Dinheiro = std::optional<ValorMonetario>;

// The text as money: nothing when it is not numeric or lies outside the money range.
Dinheiro dinheiro(const QString& texto, const ConfiguracaoRegional& regional)
{
    return readMoney(texto, regional).opcional();
}

Dinheiro soma(Dinheiro a, Dinheiro b)
{
    if (!a || !b)
        return std::nullopt;
    return a->tryAdd(*b);
}

// A rate or percent under the four-decimal mask; empty when it has no value (NaN, infinity).
QString textoTaxa(double valor, const ConfiguracaoRegional& regional)
{
    return std::isfinite(valor) ? formatMask(valor, kMascaraTaxa, regional) : QString();
}

// An amount computed in floating point, rounded by the two-decimal mask; empty when it has no value
// or when the shown text does not fit the money type that later steps read it back into.
QString textoDinheiro(double valor, const ConfiguracaoRegional& regional)
{
    if (!std::isfinite(valor))
        return {};
    const QString texto = formatMask(valor, kMascaraValor, regional);
    return dinheiro(texto, regional) ? texto : QString();
}

QString textoDinheiro(Dinheiro valor, const ConfiguracaoRegional& regional)
{
    return valor ? formatMask(*valor, kMascaraValor, regional) : QString();
}

// (1 + taxa/100)^periodos - 1: the compound growth of `periodos` months at `taxa` percent a month.
double crescimentoComposto(double taxa, double periodos)
{
    return std::pow(1 + taxa / 100, periodos) - 1;
}

}  // namespace

ResultadoAtualizacaoTaxaFixa calculaAtualizacaoTaxaFixa(const EntradaAtualizacaoTaxaFixa& e,
                                                        const ConfiguracaoRegional& regional)
{
    ResultadoAtualizacaoTaxaFixa r;
    // The boxes hold their numbers without a sign; a rate at or below -100 % leaves no positive base
    // 1 + t/100 to compound, and reads as no rate.
    const std::optional<double> t = readNumber(e.taxaMensal, regional);
    if (!t || *t <= -100)
        return r;
    // The compound column shows copies of the inputs and works on them: the same texts, so both
    // columns compute from the same values.
    r.cTaxaMensal = e.taxaMensal;
    r.sTaxaAnual = textoTaxa(*t * 12, regional);
    r.cTaxaAnual = textoTaxa(crescimentoComposto(*t, 12) * 100, regional);

    if (!numeroSemSinal(e.valor, regional))
        return r;
    r.cValor = e.valor;
    const std::optional<double> n = numeroSemSinal(e.prazo, regional);
    if (!n)
        return r;
    r.cPrazo = e.prazo;

    // Simple interest.
    const Dinheiro v = dinheiro(e.valor, regional);
    if (v)
        r.sJuros = textoDinheiro(*n * (*t / 100) * v->toDouble(), regional);
    r.sAtualizado = textoDinheiro(soma(v, dinheiro(r.sJuros, regional)), regional);

    // Compound interest.
    if (v)
        r.cJuros = textoDinheiro(v->toDouble() * crescimentoComposto(*t, *n), regional);

    r.sResultadoTaxa = textoTaxa(*n * *t, regional);

    // The accumulated percent of the interest as shown, as the ratio of the two fixed-point counts: one
    // rounding, and no hundredfold amount that could leave the money range. An amount of zero gives
    // 0/0, which has no value.
    const Dinheiro jurosMostrados = dinheiro(r.cJuros, regional);
    if (v && jurosMostrados)
        r.cResultadoTaxa = textoTaxa(
            100.0 * static_cast<double>(jurosMostrados->raw()) / static_cast<double>(v->raw()), regional);
    r.cAtualizado = textoDinheiro(soma(v, jurosMostrados), regional);
    return r;
}

QString textoRelatorioAtualizacaoTaxaFixa(const EntradaAtualizacaoTaxaFixa& e,
                                          const ResultadoAtualizacaoTaxaFixa& r)
{
    // Percent columns: 16 characters and the sign; money columns: 17 characters, "R$ " included.
    const auto taxa = [](const QString& s, const QString& c) {
        return alinhaDireita(s, 16) + QStringLiteral("% | ") + alinhaDireita(c, 16) + QStringLiteral("%");
    };
    const auto reais = [](const QString& s, const QString& c) {
        const QString rs = QStringLiteral("R$ ");
        return alinhaDireita(rs + s, 17) + QStringLiteral(" | ") + alinhaDireita(rs + c, 17);
    };
    const QString regua = QStringLiteral("-----------------------+-------------------+-------------------");
    const QString linhas[] = {
        QString(),
        regua,
        QStringLiteral("Parâmetros             | Sistema Simples   | Sistema Composto"),
        regua,
        QStringLiteral("Taxa (ao mês)          | ") + taxa(e.taxaMensal, r.cTaxaMensal),
        QStringLiteral("Taxa (ao ano)          | ") + taxa(r.sTaxaAnual, r.cTaxaAnual),
        regua,
        QStringLiteral("Valor a ser Atualizado | ") + reais(e.valor, r.cValor),
        QStringLiteral("Prazo                  |     ") + alinhaDireita(e.prazo, 3) +
            QStringLiteral(" meses     |     ") + alinhaDireita(r.cPrazo, 3) + QStringLiteral(" meses"),
        regua,
        QStringLiteral("Juros Apurados (%)     | ") + taxa(r.sResultadoTaxa, r.cResultadoTaxa),
        QStringLiteral("Juros Apurados         | ") + reais(r.sJuros, r.cJuros),
        regua,
        QStringLiteral("Valor Atualizado       | ") + reais(r.sAtualizado, r.cAtualizado),
        regua,
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + kFimLinha;
    return texto;
}

}  // namespace zev
