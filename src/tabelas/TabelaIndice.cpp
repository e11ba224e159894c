/*
 * Produces the SQL texts, find criteria and file names for the index tables, and reads field
 * values as numbers. The criteria wrap each field in Val(), so rows compare by value whether their
 * columns hold numbers or digit texts.
 */
#include "tabelas/TabelaIndice.h"

#include "platform/core/Numeros.h"

#include <cmath>

namespace zev::tabela_indice {

QString selectIndicesOrdenados(bool daily)
{
    return daily ? QStringLiteral("Select * From Indices Order By Ano,Mes,Dia;")
                 : QStringLiteral("Select * From Indices Order By Ano,Mes;");
}

QString criterioMes(int year, int month)
{
    return QStringLiteral("Val(Mes) = %1 And Val(Ano) = %2").arg(month).arg(year);
}

QString criterioDia(int year, int month, int day)
{
    return QStringLiteral("Val(Dia) = %1 And Val(Mes) = %2 And Val(Ano) = %3").arg(day).arg(month).arg(year);
}

// The field width is a minimum, not a limit: series 7 gives "IND0007.MDB", and series 100 gives
// "IND00100.MDB".
QString nomeArquivo(int numeroIndice)
{
    return QStringLiteral("IND00%1.MDB").arg(numeroIndice, 2, 10, QLatin1Char('0'));
}

QString nomeDownload(int numeroIndice)
{
    return QStringLiteral("Ind00%1.md_").arg(numeroIndice, 2, 10, QLatin1Char('0'));
}

namespace {
// Only QString and QByteArray count as text; every other type is treated as a number.
bool isText(const QVariant& value)
{
    const auto type = value.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}
}  // namespace

std::optional<double> campoComoNumero(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (isText(value))
        return valPrefix(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// A text must read as a number under the regional settings, and an infinite reading is dropped. A
// non-text value takes the same path as campoComoNumero.
std::optional<double> campoNumerico(const QVariant& value, const ConfiguracaoRegional& regional)
{
    if (value.isNull())
        return std::nullopt;
    if (isText(value)) {
        const auto number = readNumber(value.toString(), regional);
        if (number && !std::isfinite(*number))
            return std::nullopt;
        return number;
    }
    return campoComoNumero(value);
}

}  // namespace zev::tabela_indice
