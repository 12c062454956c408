#pragma once

namespace Orchardly::Game::Progress {

/// The profile's side of the farm level (its thresholds live with the profile's assets), for
/// every host of the profile.
void RegisterProgressProfileTypes();

}  // namespace Orchardly::Game::Progress
