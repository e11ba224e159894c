// The effective-rate computation: the monthly rate at which a number of equal monthly instalments
// pays off a loan whose IOF tax and TAC fee are financed with it, and the equivalent annual rate.
// From the five input texts of the window to the texts of its three result panels, and from the shown
// texts to the report text.
#pragma once

#include "platform/core/Regional.h"

#include <QString>

namespace zev {

// The texts of the input boxes, as the user left them.
struct EntradaTaxaEfetiva {
    QString vOriginal;  // amount lent
    QString iof;        // IOF tax, optional
    QString tac;        // TAC fee, optional
    QString prazo;      // term, in months
    QString prestacao;  // monthly instalment
};

// The texts of the result panels. Default constructed: the cleared window.
struct ResultadoTaxaEfetiva {
    QString vFinanciado;  // total financed: amount + IOF + TAC
    QString taxaMensal;   // effective monthly rate in percent, or kSemTaxa
    QString taxaAnual;    // the annual rate compounded from the monthly rate as shown, or kSemTaxa

    bool operator==(const ResultadoTaxaEfetiva&) const = default;
};

inline const QString kTituloTaxaEfetiva = QStringLiteral("Cálculo da Taxa de Juros Efetiva");
// The mark of both rate panels when the annuity relation has no rate for the inputs.
inline const QString kSemTaxa = QStringLiteral("---X---");

// The whole recomputation:
// - nothing without a numeric amount lent;
// - the total financed is that amount's text, plus IOF and TAC where they are numeric (a blank or
//   non-numeric box adds nothing);
// - the rates need a numeric term and instalment: i solves F = P * (1 - (1 + i)^-n) / i (F = P * n at
//   i = 0), the present value of n instalments P at the end of each month; no rate exists when F is
//   above zero and n or P is 0, nor when F is 0. A total paid below F gives a negative rate.
// A total financed that leaves the money range (an amount typed in exponent form beside an IOF or TAC)
// has no value: all three panels stay empty. An annual rate beyond the range of a double stays empty.
// A negative number, which the boxes never hold once left, counts as not numeric.
ResultadoTaxaEfetiva calculaTaxaEfetiva(const EntradaTaxaEfetiva& entrada,
                                        const ConfiguracaoRegional& regional);

// The report text: 12 lines, each ended by CR LF, the values as the boxes and panels show them; the
// five amounts of the first block right-aligned in 14 columns.
QString textoRelatorioTaxaEfetiva(const EntradaTaxaEfetiva& entrada, const ResultadoTaxaEfetiva& resultado);

}  // namespace zev
