#pragma once

#include <chrono>

#include "platform/render_gl/detail/gl.hpp"

namespace Platform {

/// Times the passes of a frame one after another: each `Lap` adds the milliseconds since the
/// last one to its pass, after waiting for the GL when `finish` is set.
class PassClock {
public:
    explicit PassClock(bool finish) : _finish(finish), _last(std::chrono::steady_clock::now()) {}
    void Lap(double& into) {
        if (_finish) glFinish();
        auto now = std::chrono::steady_clock::now();
        into += std::chrono::duration<double, std::milli>(now - _last).count();
        _last = now;
    }

private:
    bool _finish;
    std::chrono::steady_clock::time_point _last;
};

}  // namespace Platform
