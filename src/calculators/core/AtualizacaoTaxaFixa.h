// The fixed-rate monetary update: an amount updated at a fixed monthly rate over a number of months,
// under simple and under compound interest side by side. From the three input texts of the window to
// the texts of its eleven result panels, and from the shown texts to the report text.
//
// Later results are computed from the texts of earlier ones as the window shows them: the compound
// column works on its copies of the inputs, the updated amounts add the interest rounded to cents,
// and the compound accumulated percent comes from that rounded interest, not from the exact factor.
#pragma once

#include "platform/core/Regional.h"

#include <QString>

namespace zev {

// The texts of the input boxes, as the user left them.
struct EntradaAtualizacaoTaxaFixa {
    QString taxaMensal;  // rate t in percent a month
    QString valor;       // amount v to update
    QString prazo;       // term n in whole months
};

// The texts of the result panels, simple-interest column (s) and compound-interest column (c).
// Default constructed: the cleared window.
struct ResultadoAtualizacaoTaxaFixa {
    QString sTaxaAnual;      // t x 12
    QString sResultadoTaxa;  // accumulated percent, n x t
    QString sJuros;          // interest n x t/100 x v, in reais
    QString sAtualizado;     // v + the interest as shown
    QString cTaxaMensal;     // copy of the rate text
    QString cTaxaAnual;      // ((1 + t/100)^12 - 1) x 100
    QString cValor;          // copy of the amount text
    QString cPrazo;          // copy of the term text
    QString cResultadoTaxa;  // shown interest x 100 / v
    QString cJuros;          // v x ((1 + t/100)^n - 1), in reais
    QString cAtualizado;     // v + the interest as shown

    bool operator==(const ResultadoAtualizacaoTaxaFixa&) const = default;
};

inline const QString kTituloAtualizacaoTaxaFixa = QStringLiteral("Atualização Monetária com Taxa Fixa");

// The whole recomputation. A rate that is not numeric leaves every result empty; an amount that is
// not numeric leaves all but the two rate rows empty; a term that is not numeric also keeps the
// amount's copy. A rate at or below -100 % and a negative amount or term, which the boxes never hold
// once left, count as not numeric. A result that has no value (beyond the money range or the range of
// double, or the compound accumulated percent of an amount of zero, which is 0/0) stays empty, and so
// does every result read back from it; the others are still shown.
ResultadoAtualizacaoTaxaFixa calculaAtualizacaoTaxaFixa(const EntradaAtualizacaoTaxaFixa& entrada,
                                                        const ConfiguracaoRegional& regional);

// The report text: 15 lines, each ended by CR LF, the values as the boxes and panels show them, each
// right-aligned in its column and written whole when longer.
QString textoRelatorioAtualizacaoTaxaFixa(const EntradaAtualizacaoTaxaFixa& entrada,
                                          const ResultadoAtualizacaoTaxaFixa& resultado);

}  // namespace zev
