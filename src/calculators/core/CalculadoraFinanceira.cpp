#include "calculators/core/CalculadoraFinanceira.h"

#include "platform/core/Anuidade.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>

namespace zev {

namespace {

// Positions in marcasTag and in the reading of the boxes.
enum Caixa { kTaxa, kMeses, kParcela, kValorPresente };

std::optional<RecusaFinanceira> recusaDe(Caixa caixa, std::optional<double> valor)
{
    switch (caixa) {
    case kTaxa:
        if (!valor)
            return RecusaFinanceira::TaxaInvalida;
        break;
    case kMeses:
        if (!valor)
            return RecusaFinanceira::ParcelasNaoNumerico;
        if (*valor < 1)
            return RecusaFinanceira::ParcelasAbaixoDeUm;
        break;
    case kParcela:
        if (!valor || *valor == 0)
            return RecusaFinanceira::ParcelaInvalida;
        break;
    case kValorPresente:
        if (!valor || *valor == 0)
            return RecusaFinanceira::ValorTotalInvalido;
        break;
    }
    return std::nullopt;
}

// The sought quantity under its mask. The instalment is paid out (negative) and the total received
// (positive), but for the payment relation, which takes the total as paid out so that the payment
// comes out positive. The rate box holds percent.
QString resolve(Incognita incognita, double taxa, double meses, double parcela, double valorPresente,
                const ConfiguracaoRegional& regional)
{
    // The boxes hold their amounts without a sign once left. A negative instalment or total forms no
    // loan with the other: its instalment, total or number of instalments would come out negative.
    if (parcela < 0 || valorPresente < 0)
        return kErroFinanceiro;
    const double i = taxa / 100;
    std::optional<double> valor;
    double escala = 1;
    QString mascara = kMascaraValorFinanceiro;
    switch (incognita) {
    case Incognita::Taxa:
        valor = annuityRate(meses, -parcela, valorPresente);
        escala = 100;
        mascara = kMascaraTaxaFinanceira;
        break;
    case Incognita::Parcelas:
        valor = annuityPeriods(i, -parcela, valorPresente);
        mascara = kMascaraParcelas;
        break;
    case Incognita::Parcela:
        valor = annuityPayment(i, meses, -valorPresente);
        break;
    case Incognita::ValorPresente:
        valor = annuityPresentValue(i, meses, -parcela);
        break;
    case Incognita::Nenhuma:
        return {};
    }
    if (!valor || !std::isfinite(*valor * escala))
        return kErroFinanceiro;
    return formatMask(*valor * escala, mascara, regional);
}

}  // namespace

std::array<int, 4> marcasTag(Incognita incognita)
{
    std::array<int, 4> marcas{1, 1, 1, 1};
    switch (incognita) {
    case Incognita::Taxa:
        marcas[kTaxa] = 0;
        break;
    case Incognita::Parcelas:
        marcas[kMeses] = 0;
        break;
    case Incognita::Parcela:
        marcas[kParcela] = 0;
        break;
    case Incognita::ValorPresente:
        marcas[kValorPresente] = 0;
        break;
    case Incognita::Nenhuma:
        break;
    }
    return marcas;
}

CalculoFinanceiro calculaFinanceira(Incognita incognita, const EntradaFinanceira& entrada,
                                    const ConfiguracaoRegional& regional)
{
    if (incognita == Incognita::Nenhuma)
        return {};
    const std::array<int, 4> marcas = marcasTag(incognita);
    const std::array<std::optional<double>, 4> valores{
        readNumber(entrada.taxa, regional), readNumber(entrada.meses, regional),
        readNumber(entrada.parcela, regional), readNumber(entrada.valorPresente, regional)};
    for (Caixa caixa : {kTaxa, kMeses, kParcela, kValorPresente}) {
        if (marcas[caixa] != 1)
            continue;
        if (const std::optional<RecusaFinanceira> recusa = recusaDe(caixa, valores[caixa]))
            return {recusa, {}};
    }
    // The sought quantity's box is not read: its value does not matter, whatever it holds.
    auto dado = [&](Caixa caixa) { return marcas[caixa] == 1 ? valores[caixa].value_or(0) : 0.0; };
    return {std::nullopt,
            resolve(incognita, dado(kTaxa), dado(kMeses), dado(kParcela), dado(kValorPresente), regional)};
}

QString textoRelatorioFinanceiro(Incognita incognita, const EntradaFinanceira& entrada,
                                 const QString& resultado)
{
    auto valor = [&](Incognita quantidade, const QString& texto) {
        return incognita == quantidade ? resultado : texto;
    };
    const QString linhas[] = {
        QStringLiteral("(i)   Taxa Mensal .....................: ") + valor(Incognita::Taxa, entrada.taxa) +
            QStringLiteral("%"),
        QStringLiteral("(n)   Número de Parcelas ..............: ") +
            valor(Incognita::Parcelas, entrada.meses) + QStringLiteral(" meses"),
        QStringLiteral("(pmt) Valor da Parcela ................: R$ ") +
            valor(Incognita::Parcela, entrada.parcela),
        QStringLiteral("(pv)  Total do Financiamento/Empréstimo: R$ ") +
            valor(Incognita::ValorPresente, entrada.valorPresente),
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + kFimLinha;
    return texto;
}

}  // namespace zev
