#pragma once

namespace Orchardly::Game {

/// Makes every game component and data asset nameable by authored scenes, templates and asset
/// files, and registers the click actions buttons may bind. Registers the layers below first;
/// calling it again does nothing.
void RegisterGameTypes();

}  // namespace Orchardly::Game
