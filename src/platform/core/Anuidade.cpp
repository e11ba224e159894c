#include "platform/core/Anuidade.h"

#include <cmath>

namespace zev {

namespace {

// The value when finite, with -0 turned into 0 so that no result prints as "-0".
std::optional<double> finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value + 0.0;
}

// The annuity factor (1 - (1 + rate)^-nper) / rate, the present value of one unit paid at the end
// of each of nper periods; nper at rate 0. rate > -1.
double annuityFactor(double rate, double nper)
{
    if (rate == 0)
        return nper;
    // -expm1(-nper * log1p(rate)) keeps its digits for small rates and long terms.
    return -std::expm1(-nper * std::log1p(rate)) / rate;
}

// The rate relation is solved for delta = ln(1 + rate) on the logarithm of the annuity factor:
//     L(delta) = ln((1 - e^(-n delta)) / (e^delta - 1)) = ln(target),   target = -pv / pmt > 0.
// L falls strictly from +inf to -inf as delta runs over the reals (n > 0), so the root exists and is
// unique exactly when the target is positive; in this form it is well conditioned from rates near
// -100 % to very large ones, where the factor itself spans hundreds of orders of magnitude.
// Each term is written with expm1 and log so that nothing overflows and nothing cancels near 0.
struct LogFactor {
    double value;
    double slope;
};

LogFactor logAnnuityFactor(double delta, double n)
{
    if (delta == 0)
        return {std::log(n), -(n + 1) / 2};
    double value = 0;
    if (delta > 0) {
        // ln(1 - e^-n delta) - ln(e^delta - 1), the latter as delta + ln(1 - e^-delta).
        value = std::log(-std::expm1(-n * delta)) - delta - std::log(-std::expm1(-delta));
    } else {
        // ln(e^(n u) - 1) - ln(1 - e^-u) with u = -delta > 0.
        const double u = -delta;
        value = n * u + std::log(-std::expm1(-n * u)) - std::log(-std::expm1(-u));
    }
    // dL/ddelta = n / (e^(n delta) - 1) - 1 / (1 - e^-delta); near 0 both terms are about 1/delta
    // and cancel, so the series -(n + 1)/2 + (n^2 - 1) delta / 12 takes over there.
    double slope = 0;
    if (std::fabs(n * delta) < 1e-5 && std::fabs(delta) < 1e-5)
        slope = -(n + 1) / 2 + (n * n - 1) * delta / 12;
    else
        slope = n / std::expm1(n * delta) - 1 / -std::expm1(-delta);
    return {value, slope};
}

// Supported range of delta: below about -36.7 the rate rounds to -100 %, above about 709.7 it
// overflows.
constexpr double kLowestDelta = -36.0;
constexpr double kHighestDelta = 709.0;
constexpr int kIterationCap = 200;

}  // namespace

std::optional<double> annuityRate(double nper, double pmt, double pv, double guess)
{
    if (!std::isfinite(nper) || !std::isfinite(pmt) || !std::isfinite(pv))
        return std::nullopt;
    if (nper <= 0 || pmt == 0 || pv == 0)
        return std::nullopt;
    // pv + pmt * factor = 0 needs a positive factor, so pv and pmt of opposite signs.
    if ((pv > 0) == (pmt > 0))
        return std::nullopt;
    const double logTarget = std::log(std::fabs(pv)) - std::log(std::fabs(pmt));

    auto residual = [&](double delta) {
        const LogFactor f = logAnnuityFactor(delta, nper);
        return LogFactor{f.value - logTarget, f.slope};
    };

    // Bracket [lo, hi] with residual(lo) > 0 > residual(hi); the residual falls with delta.
    double lo = kLowestDelta;
    double hi = kHighestDelta;
    if (!(residual(lo).value > 0) || !(residual(hi).value < 0))
        return std::nullopt;

    double delta = (std::isfinite(guess) && guess > -1) ? std::log1p(guess) : std::log1p(0.1);
    if (!(delta > lo && delta < hi))
        delta = 0;

    // Newton steps, each checked against the bracket; a step that would leave it, or that does not
    // halve the bracket's width over two steps, becomes a bisection.
    double previousStep = hi - lo;
    double step = previousStep;
    for (int iteration = 0; iteration < kIterationCap; ++iteration) {
        const LogFactor f = residual(delta);
        if (f.value == 0)
            return finite(std::expm1(delta));
        if (f.value > 0)
            lo = delta;
        else
            hi = delta;

        double next = delta - f.value / f.slope;
        const bool newtonUsable = std::isfinite(next) && next > lo && next < hi &&
                                  std::fabs(next - delta) < 0.5 * std::fabs(previousStep);
        previousStep = step;
        if (!newtonUsable)
            next = lo + (hi - lo) / 2;
        step = next - delta;
        delta = next;

        const double tolerance = 4 * 2.220446049250313e-16 * std::fmax(1.0, std::fabs(delta));
        if (std::fabs(step) <= tolerance || hi - lo <= tolerance) {
            const double rate = std::expm1(delta);
            if (!(rate > -1))
                return std::nullopt;
            return finite(rate);
        }
    }
    return std::nullopt;
}

std::optional<double> annuityPeriods(double rate, double pmt, double pv)
{
    if (!std::isfinite(rate) || !std::isfinite(pmt) || !std::isfinite(pv))
        return std::nullopt;
    if (!(rate > -1) || pmt == 0)
        return std::nullopt;
    if (rate == 0)
        return finite(-pv / pmt);
    // (1 + rate)^nper = pmt / (pmt + pv * rate); nothing when that is not positive.
    const double denominator = pmt + pv * rate;
    if (denominator == 0)
        return std::nullopt;
    const double growthLessOne = -pv * rate / denominator;
    if (!(growthLessOne > -1))
        return std::nullopt;
    return finite(std::log1p(growthLessOne) / std::log1p(rate));
}

std::optional<double> annuityPayment(double rate, double nper, double pv)
{
    if (!std::isfinite(rate) || !std::isfinite(nper) || !std::isfinite(pv))
        return std::nullopt;
    if (!(rate > -1) || nper == 0)
        return std::nullopt;
    const double factor = annuityFactor(rate, nper);
    if (factor == 0 || !std::isfinite(factor))
        return std::nullopt;
    return finite(-pv / factor);
}

std::optional<double> annuityPresentValue(double rate, double nper, double pmt)
{
    if (!std::isfinite(rate) || !std::isfinite(nper) || !std::isfinite(pmt))
        return std::nullopt;
    if (!(rate > -1))
        return std::nullopt;
    return finite(-pmt * annuityFactor(rate, nper));
}

}  // namespace zev
