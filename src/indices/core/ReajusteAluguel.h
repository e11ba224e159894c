// The rent readjustment: the list of index series it offers, the leave of the rent box, and the
// computation from the window's texts and chosen entries to the result text.
//
// The computation compounds the monthly percents of one series over the period (12, 6 or 3 months)
// that ends in the month before the readjustment, never lowers the rent, splits the month of the
// readjustment by days when the date is not the first of a month, and projects the next readjustments
// as far as the table has data. It reads the index table in the data folder it is given and writes
// nothing.
#pragma once

#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace zev {

inline const QString kTituloReajusteAluguel = QStringLiteral("Cálculo de Reajuste de Aluguel");

// The largest rent the rent box takes: 9.999.999,99.
inline constexpr ValorMonetario kAluguelMaximo = ValorMonetario::fromRaw(99'999'999'900);

// The periods of readjustment, in the order of the period list.
struct PeriodoReajuste {
    const char* nome;  // as the list shows it
    int meses;
};
inline constexpr std::array<PeriodoReajuste, 3> kPeriodosReajuste{{
    {"ANUAL", 12},
    {"SEMESTRAL", 6},
    {"TRIMESTRAL", 3},
}};

// One series the index list offers: its description and the file it was read from.
struct TabelaReajuste {
    QString descricao;
    QString arquivo;  // bare file name in the data folder, "IND0002.MDB"

    bool operator==(const TabelaReajuste&) const = default;
};

// The index tables of `pasta` (IND00*.MDB, sorted by file name, so by series number) that hold monthly
// percent variations (Tipo_Indice 2, Variacao "M") up to a year after 1995 (the last four characters of
// AtualizadoAte). A file that is not a database or is damaged is deleted, so the on-line update fetches
// it again; a file that cannot be read for any other reason (locked, busy, no permission, no Indexador)
// is left out this time and kept. A folder that cannot be listed gives an empty list.
std::vector<TabelaReajuste> listaTabelasReajuste(const QString& pasta, const ConfiguracaoRegional& regional);

// Leaving the rent box: the text without blanks around; when it reads as a number, its absolute value
// with the two-decimal mask, unless that amount is above kAluguelMaximo: then `muitoGrande` and the text
// stays (no more than trimmed). A text that does not read as a number stays.
struct SaidaAluguel {
    QString texto;
    bool muitoGrande = false;
};
SaidaAluguel saidaAluguel(const QString& texto, const ConfiguracaoRegional& regional);

// What the window holds when "Calcular" is clicked.
struct EntradaReajusteAluguel {
    QString data;                          // readjustment date, the text of the date box
    QString aluguel;                       // current rent, the text of the rent box
    int periodo = -1;                      // index into kPeriodosReajuste; -1 none chosen
    std::optional<TabelaReajuste> tabela;  // the chosen series; nothing when none is chosen
};

// The outcome of one click. Checks fail in this order: Aluguel, Data, Ano, Periodo, Indice, Cobertura;
// BancoDados when the index table could not be opened or read.
enum class FalhaReajuste { Nenhuma, Aluguel, Data, Ano, Periodo, Indice, Cobertura, BancoDados };

struct ResultadoReajusteAluguel {
    FalhaReajuste falha = FalhaReajuste::Nenhuma;
    QString mensagem;  // the Portuguese message of a failure
    QString texto;     // the result text (lines ended by CR LF) when nothing failed
};

// pastaDados: the data folder that holds the chosen table; nomesMeses: index 1 to 12 the month names
// (NomesMeses), whose first three letters head the index list.
ResultadoReajusteAluguel calculaReajusteAluguel(const EntradaReajusteAluguel& entrada,
                                                const QString& pastaDados,
                                                const std::array<QString, 13>& nomesMeses,
                                                const ConfiguracaoRegional& regional);

}  // namespace zev
