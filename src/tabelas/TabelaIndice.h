// The index table file (TabelaIndice): one economic index series per database file "IND00nn.MDB" in
// the data folder, read only.
//
//   Indexador (first row only): Tipo_Indice  1 or 4 index level, 3 coefficient, 2 percent variation
//                                Variacao     "D" one row a day, anything else one row a month
//                                AtualizadoAte "mm/yyyy", the last month covered
//                                Descricao    display name
//   Indices (one row a period):  Ano, Mes, Dia (daily series only) -- numbers or digit texts, compared
//                                through their numeric value; ordering by Ano, Mes, Dia is chronological
//                                Indice       the level, coefficient or percent (0,57 for 0,57 %)
#pragma once

#include "platform/core/Regional.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace zev {

enum class TipoIndice { Nivel = 1, Percentual = 2, Coeficiente = 3, NivelAlternativo = 4 };

namespace tabela_indice {

inline const QString kSelectIndexador = QStringLiteral("Select * From Indexador;");
inline const QString kSelectIndices = QStringLiteral("Select * From Indices;");
inline const QString kSelectUltimoMes =
    QStringLiteral("Select top 1 MES, ANO from Indices order by ANO desc, MES desc;");
// "Select * From Indices Order By Ano,Mes;" or, for a daily series, "... Order By Ano,Mes,Dia;".
QString selectIndicesOrdenados(bool daily);

// "Val(Mes) = 5 And Val(Ano) = 2011", or "Val(Dia) = 3 And Val(Mes) = 5 And Val(Ano) = 2011".
QString criterioMes(int year, int month);
QString criterioDia(int year, int month, int day);

// "IND0001.MDB" for series 1, "IND0030.MDB" for 30.
QString nomeArquivo(int numeroIndice);
// The name of a table as the update downloads it: "Ind0001.md_" for series 1, "Ind0030.md_" for 30.
QString nomeDownload(int numeroIndice);

// The series the system knows: number and the name shown while the update downloads it.
struct SerieConhecida {
    int numero;
    const char* nome;  // UTF-8
};
inline constexpr std::array<SerieConhecida, 16> kSeriesConhecidas{{
    {1, "TJSP"},
    {2, "IGPM-FGV"},
    {3, "INPC-IBGE"},
    {4, "IPCA-IBGE"},
    {9, "CUB-SINDUSCON"},
    {14, "IPC-FGV"},
    {15, "IPC-FIPE"},
    {16, "POUPANÇA"},
    {17, "SELIC"},
    {18, "TBF"},
    {19, "TR"},
    {20, "ICV-DIEESE"},
    {21, "INCC-FGV"},
    {24, "IGP/DI-FGV"},
    {29, "TJLP-BACEN"},
    {30, "IPA/DI-FGV"},
}};

// The schema of a new index table, for the tools and tests that produce one.
inline const QString kEsquema = QStringLiteral(
    "CREATE TABLE Indexador (Tipo_Indice INTEGER, Variacao TEXT, AtualizadoAte TEXT, Descricao TEXT);"
    "CREATE TABLE Indices (Ano INTEGER, Mes INTEGER, Dia INTEGER, Indice REAL);");

// A field compared as a number: a numeric value as it is, a text through the forms run time's Val()
// (the way the find criteria read it). Nothing for a null.
std::optional<double> campoComoNumero(const QVariant& value);
// A field that holds a number: a numeric value, or a text that reads as a number under the regional
// settings. Nothing for a null or any other text.
std::optional<double> campoNumerico(const QVariant& value, const ConfiguracaoRegional& regional);

}  // namespace tabela_indice
}  // namespace zev
