#pragma once

namespace Platform {

/// How a tween's progress follows time. Every curve starts at exactly 0 and ends at exactly 1.
enum class Ease {
    /// The facility's default, used by every tween that names no easing: `OutQuad`, which
    /// starts at full speed and slows into the end (a camera glides into its view).
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    /// Pulls back a little before moving / overshoots a little and settles.
    InBack,
    OutBack,
    InOutBack,
    /// A flash: nine tenths of the change in the first third of the time, then it settles
    /// exponentially on the end. A shake with it hits hard at once and dies away.
    Flash,
};

/// The curve `Ease::Default` stands for.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// The eased progress at `t` (0..1): 0 at or before the start, 1 at or after the end. The
/// back curves leave 0..1 in between.
double Evaluate(Ease ease, double t);

}  // namespace Platform
