/*
 * Turns the date-addition window's inputs into the result date's text and the report text.
 * calculaAdicaoData checks both list indices, reads the quantity and the date under the regional
 * settings, keeps the whole part of the quantity, gives it the sign of the chosen operation, and
 * maps the unit index to a unit code for dateAdd, starting at midnight of the given date.
 * reformataQuantidade prepares the quantity box's text, and textoRelatorioAdicaoData lays out the
 * shown values.
 */
#include "calculators/core/AdicaoData.h"

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace zev {

namespace {

// The unit codes of the unit list's items, in the list's order.
const char* const kCodigosIntervalo[] = {"d", "ww", "m", "yyyy", "h", "n", "s"};
// calculaAdicaoData indexes this table with an index checked against kItensIntervalo, so both must
// keep seven entries in the same order.
static_assert(std::size(kCodigosIntervalo) == 7);

// The whole part of a number, when it fits a signed 64-bit count. Larger quantities can only move a
// date far outside the supported years.
std::optional<std::int64_t> parteInteira(double valor)
{
    const double inteira = std::trunc(valor);
    // The negated test also rejects NaN, and 9.0e18 lies below the largest int64, so the cast
    // cannot overflow; 2.9 gives 2 and -2.9 gives -2.
    if (!(std::fabs(inteira) < 9.0e18))
        return std::nullopt;
    return static_cast<std::int64_t>(inteira);
}

QString itemEscolhido(const QStringList& itens, int indice)
{
    // Any index out of range, including -1 for no choice, gives the empty text.
    return indice >= 0 && indice < itens.size() ? itens.at(indice) : QString();
}

}  // namespace

QString reformataQuantidade(const QString& texto, const ConfiguracaoRegional& regional)
{
    const std::optional<double> numero = readNumber(texto, regional);
    // "0,7" truncates to 0 and gives the empty text; text that is not a number goes on to
    // reformataInteiro.
    if (numero && std::trunc(*numero) == 0)
        return QString();
    return reformataInteiro(texto, regional);
}

QString calculaAdicaoData(const EntradaAdicaoData& e, const ConfiguracaoRegional& regional)
{
    if (e.calculo < 0 || e.calculo >= kItensCalculo.size())
        return {};
    if (e.intervalo < 0 || e.intervalo >= kItensIntervalo.size())
        return {};
    const std::optional<double> numero = readNumber(e.quantidade, regional);
    const std::optional<DataHora> data = readDate(e.data, regional);
    if (!numero || !data)
        return {};
    const std::optional<std::int64_t> quantidade = parteInteira(*numero);
    // A quantity such as 0,5 truncates to 0, and the result is empty.
    if (!quantidade || *quantidade == 0)
        return {};

    const std::optional<UnidadeTempo> unidade =
        unitFromCode(QString::fromLatin1(kCodigosIntervalo[e.intervalo]));
    // Operation index 1 subtracts: a quantity of 3 becomes -3.
    const std::int64_t assinada = e.calculo == 0 ? *quantidade : -*quantidade;
    const std::optional<DataHora> resultado = dateAdd(*unidade, assinada, data->midnight());
    if (!resultado)
        return {};
    return generalDateText(*resultado, regional);
}

QString textoRelatorioAdicaoData(const EntradaAdicaoData& e, const QString& resultado)
{
    const QString linhas[] = {
        QString(),
        QStringLiteral("------------------------[ PARÂMETROS ]------------------------"),
        QString(),
        QStringLiteral("          DATA.................: ") + e.data,
        QStringLiteral("          OPERAÇÃO EFETUADA....: ") + itemEscolhido(kItensCalculo, e.calculo),
        QStringLiteral("          INTERVALO DE TEMPO...: ") + itemEscolhido(kItensIntervalo, e.intervalo),
        QStringLiteral("          QUANTIDADE ..........: ") + e.quantidade,
        QString(),
        QStringLiteral("------------------------[ RESULTADO ]-------------------------"),
        QString(),
        QStringLiteral("          DATA.................: ") + resultado,
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + kFimLinha;
    return texto;
}

}  // namespace zev
