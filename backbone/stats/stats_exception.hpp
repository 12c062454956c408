#pragma once

#include <string>

#include "platform/core/errors.hpp"

namespace TavrinGames::Kestrel::Stats {

/// A general failure of the stats (no more specific kind fits), such as removing a modifier
/// that a stat doesn't hold.
class StatsException : public Platform::Exception {
public:
    explicit StatsException(const std::string& message) : Platform::Exception(message) {}
    const char* Kind() const noexcept override { return "Exception"; }
};

}  // namespace TavrinGames::Kestrel::Stats
