#pragma once

#include <vector>

#include "platform/input/haptics.hpp"

namespace KestrelTest {

/// Takes the game's vibrations for as long as it lives, in order; none are taken after, and the
/// switch is left on as a fresh start has it.
struct HapticsRecorder {
    HapticsRecorder() {
        Platform::Haptics::SetHandler([this](int milliseconds) { pulses.push_back(milliseconds); });
    }
    ~HapticsRecorder() {
        Platform::Haptics::SetHandler({});
        Platform::Haptics::SetEnabled(true);
    }
    HapticsRecorder(const HapticsRecorder&) = delete;
    HapticsRecorder& operator=(const HapticsRecorder&) = delete;

    std::vector<int> pulses;
};

}  // namespace KestrelTest
