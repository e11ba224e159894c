/*
 * Converts one rate box between monthly and annual under compound interest, and builds the report
 * from what the window shows. converteTaxa reformats the typed text, then converts the rate read
 * back from that text, so the result always matches the rate in the box. The report only joins the
 * shown texts and recomputes nothing.
 */
#include "calculators/core/ConversaoTaxas.h"

#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>
#include <optional>

namespace zev {

ConversaoTaxa converteTaxa(SentidoConversao sentido, const QString& digitado,
                           const QString& resultadoAnterior, const ConfiguracaoRegional& regional)
{
    // A non-numeric text leaves both the box and the previous result as they were.
    if (!readsAsNumber(digitado, regional))
        return {digitado, resultadoAnterior};
    // Converting the reformatted text means the four-decimal rounded rate is the one used.
    const QString taxa = reformataNumero(digitado, kMascaraTaxa, regional);
    const std::optional<double> r = readNumber(taxa, regional);
    if (!r)  // a rate so large that its shown text no longer reads as a number
        return {taxa, QString()};
    const double expoente = sentido == SentidoConversao::MensalParaAnual ? 12.0 : 1.0 / 12.0;
    // For example, 1 % a month gives (1.01^12 - 1) x 100 ≈ 12.6825 % a year.
    const double equivalente = (std::pow(1 + *r / 100, expoente) - 1) * 100;
    // A huge rate can overflow pow to infinity, which is shown as an empty result.
    if (!std::isfinite(equivalente))
        return {taxa, QString()};
    return {taxa, formatMask(equivalente, kMascaraTaxaBranco, regional)};
}

QString textoRelatorioConversaoTaxas(const TelaConversaoTaxas& t)
{
    const QString porCento = QStringLiteral("%");
    const QString linhas[] = {
        QString(),
        QStringLiteral("-----------[ CONVERSÃO DE TAXA MENSAL PARA ANUAL ]------------"),
        QString(),
        QStringLiteral("Taxa Mensal ............: ") + t.taxaMensal + porCento,
        QString(),
        QStringLiteral("Taxa Anual Equivalente .: ") + t.anualEquivalente + porCento,
        QString(),
        QString(),
        QStringLiteral("-----------[ CONVERSÃO DE TAXA ANUAL PARA MENSAL ]------------"),
        QString(),
        QStringLiteral("Taxa Anual .............: ") + t.taxaAnual + porCento,
        QString(),
        QStringLiteral("Taxa Mensal Equivalente : ") + t.mensalEquivalente + porCento,
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + kFimLinha;
    return texto;
}

}  // namespace zev
