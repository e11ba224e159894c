// The annuity solver: an ordinary annuity (payments at the end of each month, no future value) solved
// for one of its four quantities from the texts of the three others, and the report of what the
// window shows.
//
// The values are the boxes' texts read as numbers under the regional settings (floating point, not
// money): the rate in percent per month, the number of monthly instalments, one instalment and the
// total financed. The relations are the shared annuity services; a relation without a result (no rate,
// no number of periods) gives the failure mark, never a message.
#pragma once

#include "platform/core/Regional.h"

#include <QString>
#include <array>
#include <optional>

namespace zev {

// The sought quantity, chosen by one of the window's four options; none when the window opens.
enum class Incognita { Nenhuma, Taxa, Parcelas, Parcela, ValorPresente };

// The texts of the four input boxes, as the user left them.
struct EntradaFinanceira {
    QString taxa;           // iTaxa: percent per month
    QString meses;          // iMeses: number of monthly instalments
    QString parcela;        // iParcela: one instalment
    QString valorPresente;  // iValorPresente: total financed
};

// The boxes' `Tag` marks in the order of EntradaFinanceira: 0 for the sought quantity's box, 1 for
// the given values (all 1 when nothing is sought). Only boxes marked 1 are validated.
std::array<int, 4> marcasTag(Incognita incognita);

// Why "Calcular" refuses a given value. The window shows each as its own message.
enum class RecusaFinanceira {
    TaxaInvalida,         // the rate does not read as a number (0 is accepted)
    ParcelasNaoNumerico,  // the number of instalments does not read as a number
    ParcelasAbaixoDeUm,   // the number of instalments reads as a number below 1
    ParcelaInvalida,      // the instalment does not read as a number, or is zero
    ValorTotalInvalido,   // the total does not read as a number, or is zero
};

// The caption of `Resultado` when the relation has no result.
inline const QString kErroFinanceiro = QStringLiteral("*** ERRO ***");
// The caption of `Resultado` before a computation.
inline const QString kIncognitaFinanceira = QStringLiteral("?");

// The result masks: the rate in percent with one to four decimals, the number of instalments with one
// decimal, the instalment and the total with two.
inline const QString kMascaraTaxaFinanceira = QStringLiteral("##,#0.0###");
inline const QString kMascaraParcelas = QStringLiteral("##,#0.0");
inline const QString kMascaraValorFinanceiro = QStringLiteral("##,#0.00");

// What "Calcular" gives: the first refusal among the given values (taxa, meses, parcela, valor
// presente, in this order), or the caption of `Resultado`, the solved value under its mask or
// kErroFinanceiro. A negative instalment or total, which the boxes never hold once left, has no
// result either. Nothing sought: no refusal and an empty caption.
struct CalculoFinanceiro {
    std::optional<RecusaFinanceira> recusa;
    QString resultado;  // empty after a refusal

    bool operator==(const CalculoFinanceiro&) const = default;
};

CalculoFinanceiro calculaFinanceira(Incognita incognita, const EntradaFinanceira& entrada,
                                    const ConfiguracaoRegional& regional);

inline const QString kTituloFinanceiro = QStringLiteral("Cálculo Financeiro");

// The report text: four lines, each ended by CR LF. Each value is `resultado` (the caption of
// `Resultado`) for the sought quantity and the box's text for the others, without a guard.
QString textoRelatorioFinanceiro(Incognita incognita, const EntradaFinanceira& entrada,
                                 const QString& resultado);

}  // namespace zev
