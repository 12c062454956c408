#pragma once

#include <iosfwd>
#include <string>

namespace Orchardly {
struct AppOptions;
}

namespace Orchardly::Autoplay {

/// `orchardly --autoplay`: loads the scene (the farm by default) with the profile and lets the
/// scripted player play the loop `options.loops` times, each on a freshly loaded farm (the
/// profile saved and restored in between). Headless: nothing is drawn unless pictures are asked
/// for (`--screenshot-every SECONDS DIR`, `--screenshot FILE`), which need a display (Xvfb).
/// Fixed frame time and random seed. `--frames N` stops the run after N frames.
/// Steps go to `out`, problems to `errors`; the result is one of `ExitCodes`.
int RunAutoplay(const AppOptions& options, const std::string& programPath, std::ostream& out,
                std::ostream& errors);

}  // namespace Orchardly::Autoplay
