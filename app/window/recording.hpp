#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {
class InputScript;
}  // namespace Platform

namespace Orchardly {

/// What a recorded game (`orchardly --record FILE`) was before its first frame: the first lines
/// of the recording, which `--replay` applies before the game loads.
///
///     # orchardly recording: orchardly --replay FILE plays it back
///     scene farm
///     profile none                 (or the profile "main.save" it started from, in base64)
///     seed 12345                   the random generator's seed
///     clock 1800000000000          the wall clock at the start, in milliseconds
///
/// The input script of the game follows (`GameInput` writes it): `frame` lines with each
/// frame's time and the events between them.
struct RecordingStart {
    std::string scene;
    std::optional<std::vector<std::uint8_t>> profile;  // none: a fresh profile
    std::uint64_t seed = 0;
    std::int64_t clock = 0;
    /// The screen of the recording's first `screen` line (read, not written: it is a script line).
    std::optional<glm::ivec2> screen;

    /// A recording of `scene` starting now: the profile in the persistent data folder as it is
    /// (none when there is none), the random generator's default seed, the system's clock.
    static RecordingStart Now(const std::string& scene);
    /// The header's lines.
    std::string Text() const;
    /// The header of `recording`, and in `body` the rest of it with the header's lines left
    /// empty (so the script's line numbers are the file's). An argument error "line N: ..."
    /// when a header line is missing, repeated, out of order or bad.
    static RecordingStart Read(std::string_view recording, std::string& body);

    /// Before the game loads: the random generator restarted from the seed, the wall clock
    /// hand-set to the start.
    void BeforeLoad() const;
    /// After it loaded, before its first frame: the wall clock moves with `script`'s frames.
    void AfterLoad(Platform::InputScript& script) const;
};

/// `bytes` in base64 (RFC 4648, with padding), and back; false for text that isn't.
std::string Base64(const std::vector<std::uint8_t>& bytes);
bool FromBase64(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace Orchardly
