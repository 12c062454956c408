#pragma once

namespace Showcase {

/// Makes the showcase's components nameable by authored scenes, with their click actions
/// ("Count", "Toggle"). Safe to call more than once.
void RegisterShowcaseTypes();

}  // namespace Showcase
