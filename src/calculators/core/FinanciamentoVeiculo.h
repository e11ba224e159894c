// The vehicle-financing computation: a loan under the Price system (constant monthly instalments),
// from the texts of the window's boxes and the positions of its two lists to the total financed, the
// checks of "Calcular", the instalment, the totals, the amortisation table and the result text.
//
// The total financed is the vehicle's value - the entry + IOF + TAC, each term taken only when its box
// holds a number, the entry only when it is paid up front or spread over the instalments. "CDC" and
// "LEASING" compute alike; the system only shows in the text and decides whether the entry may be
// spread ("Diluída").
#pragma once

#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zev {

// Positions in the list `CboSistema`.
enum class SistemaFinanciamento { CDC = 0, Leasing = 1 };
// Positions in the list `CboEntrada`.
enum class PagamentoEntrada {
    SemEntrada = 0,  // no entry
    Antecipada = 1,  // paid up front
    Diluida = 2,     // spread in equal shares over the instalments, without interest
};

// The items of the two lists, in their positions.
inline const QStringList kItensSistema{QStringLiteral("CDC"), QStringLiteral("LEASING")};
inline const QStringList kItensEntrada{QStringLiteral("Sem Entrada"), QStringLiteral("Antecipada"),
                                       QStringLiteral("Diluída")};

inline const QString kTituloFinanciamentoVeiculo = QStringLiteral("Cálculo de Financiamento de Veículo");

// The texts of the input boxes as the user left them, and the two list positions.
struct EntradaVeiculo {
    SistemaFinanciamento sistema = SistemaFinanciamento::CDC;
    QString valorOriginal;  // the vehicle's value
    PagamentoEntrada pagamento = PagamentoEntrada::SemEntrada;
    QString valorEntrada;  // the whole entry
    QString iof;           // tax on financial operations; blank means none
    QString tac;           // credit-opening fee; blank means none
    QString taxaMensal;    // monthly interest rate, in percent
    QString prazo;         // term, in months
};

// The text of the panel "Total do Financiamento", formatted "##,#0.00" once the entry, IOF or TAC
// enter it (the value's own text when it stands alone). Blank when the value is blank or not a number
// (there is no amount to subtract from or add to), and blank when a term or the total leaves the money
// range (an amount typed in exponent form).
QString calculaTotalFinanciado(const EntradaVeiculo& entrada, const ConfiguracaoRegional& regional);

// The checks of "Calcular", each refusing one input; in the order they run.
enum class ErroVeiculo {
    ValorFinanciamento,  // value not a number, <= 0 or above 99.999.999,00
    ValorEntrada,        // entry not a number, <= 0 or above 9.999.999,00
    EntradaDiluida,      // entry spread over the instalments under "CDC"
    ValorIOF,            // IOF typed and not a number, <= 0 or above 9.999.999,00
    ValorTAC,            // TAC typed and not a number, <= 0 or above 9.999.999,00
    TaxaJuros,           // rate not a number, <= 0 or above 99
    Prazo,               // term not a number, below 1 month or above 99
};

// One month of the amortisation table. A figure past the money range has no value and shows empty,
// and so does every figure after it, since each month is worked out from the balance before it.
struct ParcelaVeiculo {
    // Interest of the month on the balance before it, rounded to cents.
    std::optional<ValorMonetario> juros;
    // Balance after the month: the balance before + interest - the instalment.
    std::optional<ValorMonetario> saldo;
};

// The figures of a successful computation.
struct CalculoVeiculo {
    ValorMonetario financiado;             // F, the total financed (may be 0 or negative)
    ValorMonetario prestacao;              // A, the Price instalment, rounded to cents
    ValorMonetario entradaDiluida;         // B, the entry share added to each instalment ("Diluída" only)
    ValorMonetario totalJuros;             // n x A - F
    ValorMonetario custoTotal;             // n x (A + B)
    std::vector<ParcelaVeiculo> parcelas;  // months 1..n; the last balance is left as the rounding leaves it
};

// What "Calcular" leaves in the window. The entry box and the panel change even when a check fails
// (the total is recomputed first; a check passed before the failure may blank the entry box).
struct ResultadoVeiculo {
    QString valorEntrada;             // the entry box: blanked under "Sem Entrada" once the value passed
    QString financiado;               // the panel "Total do Financiamento"
    std::optional<ErroVeiculo> erro;  // the first check that failed; nothing else computed then
    CalculoVeiculo calculo;
    QString texto;  // the result text, lines of 63 characters ended by CR LF
};

// "Calcular": the total, the checks in their order, then the instalment, totals, table and result text.
// Never throws. Validated inputs keep the total financed, the instalment and the totals far inside the
// money range (F between -10^7 and 1,2 x 10^8, A at most (1 + i) x |F| below 2,4 x 10^8, n x (A + B)
// below 2,5 x 10^10). The table's balance is not bounded: with an entry above the value F is negative,
// every month's interest adds to the debt and the balance grows like (1 + i)^n, past the money range
// within the 99 months at high rates. From the month where it leaves the range, the interest and
// balance have no value and their columns in the result text stay empty.
ResultadoVeiculo calculaFinanciamentoVeiculo(const EntradaVeiculo& entrada,
                                             const ConfiguracaoRegional& regional);

}  // namespace zev
