#pragma once

#include <cstdint>

namespace Platform {

/// Game time of one scene, advanced only by its frame loop (never by the wall clock).
class Time {
public:
    /// Seconds of the current frame (or of the physics step, inside one).
    double DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    /// Seconds the frame loop handed the current frame, also inside a physics step, before the
    /// time scale: for what goes on while the game's time stands still (saving, notices).
    double FrameDeltaTime() const { return _frameDeltaTime; }
    /// How fast game time runs against the frame loop's time: 1 normally, 0 while the game is
    /// paused (frames still run, game time, physics, tweens and sequences stand still).
    double TimeScale() const { return _timeScale; }
    /// Negative or not-a-number scales count as 0.
    void SetTimeScale(double scale) { _timeScale = scale > 0 ? scale : 0.0; }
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
    double _frameDeltaTime = 0.0;
    double _timeScale = 1.0;
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _fixedDeltaTime = 0.02;
    double _fixedAccumulator = 0.0;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Platform
