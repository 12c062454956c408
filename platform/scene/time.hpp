#pragma once

#include <cstdint>

namespace Platform {

/// Game time of one scene, advanced only by its frame loop (never by the wall clock).
class Time {
public:
    /// Seconds of the current frame (or of the physics step, inside one).
    double DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    /// Seconds of the current frame, also inside a physics step.
    double FrameDeltaTime() const { return _deltaTime; }
    /// Game time since the scene started: before the frame's physics steps, the time the frame
    /// began at; from the components' `OnUpdate` on (tweens, sequences), it includes the frame.
    double TimeSinceStart() const { return _time; }
    /// Game time of the physics step being run (or of the last one run).
    double FixedTime() const { return _fixedTime; }
    double FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds) { _fixedDeltaTime = seconds > 0 ? seconds : _fixedDeltaTime; }
    std::uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    /// Game times closer than this are the same moment: frame times summed in floating point
    /// drift by far less, and no frame is this short.
    static constexpr double Tolerance = 1e-6;
    /// True once game time has reached `moment` (within `Tolerance`).
    bool Reached(double moment) const { return _time + Tolerance >= moment; }

private:
    friend class Scene;
    double _deltaTime = 0.0;
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _fixedDeltaTime = 0.02;
    double _fixedAccumulator = 0.0;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Platform
