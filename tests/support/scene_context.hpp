#pragma once

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/scene/scene.hpp"

namespace KestrelTest {

/// A headless scene stepped with a fixed frame time, with the logs captured.
class SceneContext {
public:
    explicit SceneContext(double frameSeconds = 0.02) : _frameSeconds(frameSeconds) {}

    Platform::Scene& GetScene() { return _scene; }
    Platform::LogCapture& Logs() { return _logs; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            _scene.Frame(_frameSeconds);
    }
    /// Steps whole frames until at least `seconds` of game time have passed.
    void RunFor(double seconds) {
        double end = _scene.GetTime().TimeSinceStart() + seconds - 1e-9;
        while (_scene.GetTime().TimeSinceStart() < end)
            _scene.Frame(_frameSeconds);
    }

private:
    Platform::LogCapture _logs;  // declared first: the scene's teardown still logs into it
    Platform::Scene _scene;
    double _frameSeconds;
};

/// Records named moments in the order they happen (a recording listener).
class Recorder {
public:
    void Add(std::string entry) { _entries.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

private:
    std::vector<std::string> _entries;
};

}  // namespace KestrelTest
