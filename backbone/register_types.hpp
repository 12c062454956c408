#pragma once

namespace Kestrel::Backbone {

/// Makes the framework's data assets and components nameable by authored data (and the
/// engine's, which they stand on). Safe to call more than once.
void RegisterBackboneTypes();

}  // namespace Kestrel::Backbone
