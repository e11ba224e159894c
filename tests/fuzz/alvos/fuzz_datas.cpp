// The date reader, the date texts, the calendar services and the date normaliser. Fields: the short
// date picture (0 "dd/MM/yyyy", 1 "MM/dd/yyyy", 2 "yyyy/MM/dd", any other text the picture itself),
// a typed date, a second typed date, a unit code, a count.
//
// Invariants: a text that reads as a date is a real date in the supported years; under a usable
// picture its short and general texts read back as the same date; the normaliser gives ten
// characters for six or eight digits and leaves other lengths alone, and normalising twice is
// normalising once; the day difference is the exact difference of the two midnights, and the hours, minutes
// and seconds follow from it; a date moved by a count is a real date in the supported years, lies that count
// away (days, months, years) and moving back by the same count of days returns.
#include "comum/Fuzz.h"
#include "platform/core/Datas.h"
#include "shell/rotinas/Rotinas.h"

#include <algorithm>

using namespace zev;
using namespace zev::fuzz;

namespace {

void exigeDataReal(DataHora d, const QString& texto)
{
    const auto ymd = d.date();
    ZEV_FUZZ_EXIGE(ymd.ok() && int(ymd.year()) >= kFirstYear && int(ymd.year()) <= kLastYear, texto);
    const auto hora = d.timeOfDay().count();
    ZEV_FUZZ_EXIGE(hora >= 0 && hora < 86400, texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    ConfiguracaoRegional regional = kBrasil;
    static const QString figuras[] = {QStringLiteral("dd/MM/yyyy"), QStringLiteral("MM/dd/yyyy"),
                                      QStringLiteral("yyyy/MM/dd")};
    const int figura = campos.inteiro(0, 0);
    const bool usavel = figura >= 0 && figura < 3;
    regional.shortDate = usavel ? figuras[figura] : campos.texto(0);
    const QString texto1 = campos.texto(1);
    const QString texto2 = campos.texto(2);

    const QString ajustado = AjustaData(texto1);
    const bool soDigitos = std::all_of(texto1.cbegin(), texto1.cend(),
                                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'/'; });
    if (texto1.size() == 6 || texto1.size() == 8)
        ZEV_FUZZ_EXIGE(ajustado.size() == 10 || !soDigitos, ajustado);
    else
        ZEV_FUZZ_EXIGE(ajustado == texto1, ajustado);
    ZEV_FUZZ_EXIGE(AjustaData(ajustado) == ajustado, ajustado);
    ZEV_FUZZ_EXIGE(AjustaData(QString()).isNull(), QStringLiteral("texto nulo"));

    const auto d1 = readDate(texto1, regional);
    const auto d2 = readDate(texto2, regional);
    ZEV_FUZZ_EXIGE(d1.has_value() == readsAsDate(texto1, regional), texto1);
    for (const auto& [d, texto] : {std::pair{d1, texto1}, std::pair{d2, texto2}}) {
        if (!d)
            continue;
        exigeDataReal(*d, texto);
        const QString curto = shortDateText(*d, regional);
        const QString geral = generalDateText(*d, regional);
        ZEV_FUZZ_SEM_INF_NAN(geral);
        if (usavel) {
            ZEV_FUZZ_EXIGE(readDate(curto, regional) == d->midnight(), curto);
            ZEV_FUZZ_EXIGE(readDate(geral, regional) == *d, geral);
        }
    }
    if (!d1)
        return 0;

    if (d2) {
        const std::int64_t dias = dateDiff(UnidadeTempo::Dia, *d1, *d2);
        const std::int64_t exatos = (d2->midnight().point() - d1->midnight().point()).count() / 86400;
        ZEV_FUZZ_EXIGE(dias == exatos, QString::number(dias));
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Dia, *d2, *d1) == -dias, QString::number(dias));
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Mes, *d2, *d1) == -dateDiff(UnidadeTempo::Mes, *d1, *d2),
                       QStringLiteral("meses"));
        if (d1->timeOfDay().count() == 0 && d2->timeOfDay().count() == 0) {
            ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Hora, *d1, *d2) == dias * 24, QStringLiteral("horas"));
            // Counts beyond 32 bits (minutes of more than about 4 000 years, seconds of more than 68) are
            // clamped to them.
            const auto limitado = [](std::int64_t n) {
                return std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX);
            };
            ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Minuto, *d1, *d2) == limitado(dias * 1440),
                           QStringLiteral("minutos"));
            ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Segundo, *d1, *d2) == limitado(dias * 86400),
                           QStringLiteral("segundos"));
        }
    }

    const auto unidade = unitFromCode(campos.texto(3));
    bool ok = false;
    const std::int64_t quantos = campos.texto(4).trimmed().toLongLong(&ok);
    if (!unidade || !ok)
        return 0;
    const auto movida = dateAdd(*unidade, quantos, *d1);
    if (!movida)
        return 0;
    exigeDataReal(*movida, generalDateText(*movida, regional));
    switch (*unidade) {
    case UnidadeTempo::Dia:
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Dia, *d1, *movida) == quantos, QStringLiteral("dias"));
        ZEV_FUZZ_EXIGE(dateAdd(UnidadeTempo::Dia, -quantos, *movida) == *d1, QStringLiteral("volta"));
        break;
    case UnidadeTempo::Mes:
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Mes, *d1, *movida) == quantos, QStringLiteral("meses"));
        ZEV_FUZZ_EXIGE(movida->date().day() <= d1->date().day(), QStringLiteral("dia do mês"));
        break;
    case UnidadeTempo::Ano:
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Ano, *d1, *movida) == quantos, QStringLiteral("anos"));
        break;
    case UnidadeTempo::Segundo:
        ZEV_FUZZ_EXIGE((movida->point() - d1->point()).count() == quantos, QStringLiteral("segundos"));
        break;
    default:
        break;
    }
    return 0;
}
