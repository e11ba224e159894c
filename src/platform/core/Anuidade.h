// The relations of an ordinary annuity: payments at the end of each period, no future value, cash-flow
// sign convention (money paid out negative, money received positive), so that
//     pv * (1 + rate)^nper + pmt * ((1 + rate)^nper - 1) / rate = 0   (pv + pmt * nper = 0 at rate 0).
// Each returns nothing where there is no result; never NaN or infinity.
#pragma once

#include <optional>

namespace zev {

// The rate per period, found by iteration from guess.
std::optional<double> annuityRate(double nper, double pmt, double pv, double guess = 0.1);
// The number of periods.
std::optional<double> annuityPeriods(double rate, double pmt, double pv);
// The payment per period.
std::optional<double> annuityPayment(double rate, double nper, double pv);
// The present value.
std::optional<double> annuityPresentValue(double rate, double nper, double pmt);

}  // namespace zev
