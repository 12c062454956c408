/*
 * Evaluates an easing curve by settling the two ends first, then swapping the default for the
 * curve it stands for, and computing a closed formula in between. Handling the ends up front makes
 * them exact whatever rounding the formulas have.
 */
#include "platform/tween/ease.hpp"

#include <cmath>

namespace Platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
// Each half of the in-out curve is scaled by one half, so it needs a stronger pull: with this
// value `InOutBack` dips to about -0.1, as `InBack` does.
constexpr double kBackInOut = kBack * 1.525;

}  // namespace

double Evaluate(Ease ease, double t) {
    if (!(t > 0.0)) return 0.0;  // also NaN
    if (t >= 1.0) return 1.0;
    if (ease == Ease::Default) ease = DefaultEase;
    switch (ease) {
        case Ease::Default:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::InOutQuad:
            // Two half-size parabolas meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0 - std::pow(1.0 - t, 3.0);
        case Ease::InOutCubic:
            return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
        case Ease::InBack:
            return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            double u = t - 1.0;
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5
                       ? (std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                       : (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
        case Ease::Flash:
            // The divisor is the numerator's value at t = 1, 1 - 1/1024, so the curve approaches 1
            // without a jump at the end.
            return (1.0 - std::exp2(-10.0 * t)) / (1.0 - std::exp2(-10.0));
    }
    return t;
}

}  // namespace Platform
