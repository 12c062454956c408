#pragma once

namespace Platform {

/// Makes the engine's own components and data assets nameable by authored data.
/// Safe to call more than once.
void RegisterPlatformTypes();

}  // namespace Platform
