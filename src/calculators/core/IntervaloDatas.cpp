/*
 * Turns the texts of the two date boxes into the seven panel texts, and the panel texts back into
 * a report. calculaIntervalos reads both dates, takes them at midnight, gets the year, day, week
 * and month counts from dateDiff, and derives hours, minutes and seconds from the day count.
 * numeroMesDia supplies the month-and-day comparison that corrects the year count.
 * textoRelatorioIntervalos reads only the texts it is given, so the report shows whatever the
 * panels hold.
 */
#include "calculators/core/IntervaloDatas.h"

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cstdint>
#include <optional>

namespace zev {

namespace {

// A panel's text: the count, then one blank.
QString textoContagem(std::int64_t contagem)
{
    return QString::number(contagem) + u' ';
}

}  // namespace

double numeroMesDia(const QString& texto)
{
    // The fields are taken by fixed position, so the day and month must be two digits each at the
    // start of the text.
    return valPrefix(texto.mid(3, 2) + texto.left(2));
}

ResultadoIntervaloDatas calculaIntervalos(const EntradaIntervaloDatas& e,
                                          const ConfiguracaoRegional& regional)
{
    const std::optional<DataHora> lida1 = readDate(e.data1, regional);
    const std::optional<DataHora> lida2 = readDate(e.data2, regional);
    // Either date unreadable: the default result, with all seven panels empty.
    if (!lida1 || !lida2)
        return {};
    // Dropping the time of day makes each day count exactly 24 hours, so the products below are
    // exact.
    const DataHora d1 = lida1->midnight();
    const DataHora d2 = lida2->midnight();

    // Years, months, weeks and days of dates in [01/01/100, 31/12/9999] fit 32 bits; the products
    // below do not always, so they are taken in 64.
    std::int64_t anos = dateDiff(UnidadeTempo::Ano, d1, d2);
    // 15/03/2000 to 10/03/2001 gives 310 < 315, so one less: 0 whole years. A zero or negative
    // count is not corrected.
    if (anos > 0 && numeroMesDia(e.data2) < numeroMesDia(e.data1))
        --anos;
    const std::int64_t dias = dateDiff(UnidadeTempo::Dia, d1, d2);

    ResultadoIntervaloDatas r;
    r.anos = textoContagem(anos);
    r.dias = textoContagem(dias);
    r.semanas = textoContagem(dateDiff(UnidadeTempo::Semana, d1, d2));
    r.meses = textoContagem(dateDiff(UnidadeTempo::Mes, d1, d2));
    // Up to about 3,6 million days times 86 400 exceeds 32 bits, hence the 64-bit products.
    r.horas = textoContagem(dias * 24);
    r.minutos = textoContagem(dias * 1440);
    r.segundos = textoContagem(dias * 86400);
    return r;
}

QString textoRelatorioIntervalos(const EntradaIntervaloDatas& e, const ResultadoIntervaloDatas& r)
{
    constexpr int kColuna = 30;
    const struct {
        const QString& valor;
        const char* unidade;
    } contagens[] = {
        {r.anos, " ANOS"},   {r.meses, " MESES"},     {r.semanas, " SEMANAS"},   {r.dias, " DIAS"},
        {r.horas, " HORAS"}, {r.minutos, " MINUTOS"}, {r.segundos, " SEGUNDOS"},
    };

    // The report opens with two empty lines.
    QString texto = kFimLinha + kFimLinha;
    texto += QStringLiteral("    Primeira Data: ") + e.data1 + QStringLiteral("  #  Segunda Data: ") +
             e.data2 + kFimLinha;
    texto += kFimLinha + kFimLinha;
    texto += QStringLiteral("----------[ INTERVALOS DE TEMPO ENTRE AS DUAS DATAS ]---------") + kFimLinha;
    // An empty line before each count.
    for (const auto& c : contagens)
        texto += kFimLinha + alinhaDireita(c.valor, kColuna) + QLatin1String(c.unidade) + kFimLinha;
    return texto;
}

}  // namespace zev
