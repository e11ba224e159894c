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

// One month of the amortisation table.
struct ParcelaVeiculo {
    ValorMonetario juros;  // interest of the month on the balance before it, rounded to cents
    ValorMonetario saldo;  // balance after the month: the balance before + interest - the instalment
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
// Validated inputs keep every figure far inside the money range (|F| below 1,2 x 10^8, A below
// 2 x F, n x A below 2,4 x 10^10), so the computation itself never overflows.
ResultadoVeiculo calculaFinanciamentoVeiculo(const EntradaVeiculo& entrada,
                                             const ConfiguracaoRegional& regional);

}  // namespace zev
