#pragma once

#include <string>

#include "platform/core/errors.hpp"

namespace Platform {

/// A scene or template file that can't be used. The message lists every problem found, each
/// naming the file, the object path and the field; nothing of the file was kept.
class SceneLoadError : public Exception {
public:
    explicit SceneLoadError(const std::string& message) : Exception(message) {}
    const char* Kind() const noexcept override { return "SceneLoadError"; }
};

}  // namespace Platform
