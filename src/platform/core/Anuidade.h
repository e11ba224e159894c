// The relations of an ordinary annuity: payments at the end of each period, no future value, cash-flow
// sign convention (money paid out negative, money received positive), so that
//     pv * (1 + rate)^nper + pmt * ((1 + rate)^nper - 1) / rate = 0   (pv + pmt * nper = 0 at rate 0).
// Each returns nothing where there is no result; never NaN or infinity.
#pragma once

#include <optional>

namespace zev {

// Rates are fractions per period and must lie above -1 (-100 %).

// The rate per period, found by iteration from guess (any start value converges; an unusable one is
// replaced). A rate exists when nper > 0 and pmt and pv are non-zero with opposite signs; nothing
// otherwise, nor when the rate would round to -100 % or exceed the range of a double.
std::optional<double> annuityRate(double nper, double pmt, double pv, double guess = 0.1);
// The number of periods (fractional). Nothing when pmt is 0 or pmt / (pmt + pv * rate) is not
// positive: a payment that does not exceed the interest of one period on pv.
std::optional<double> annuityPeriods(double rate, double pmt, double pv);
// The payment per period. Nothing when nper is 0.
std::optional<double> annuityPayment(double rate, double nper, double pv);
// The present value.
std::optional<double> annuityPresentValue(double rate, double nper, double pmt);

}  // namespace zev
