/*
 * Keeps the stat template's error helpers out of its header, so the throwing and name formatting
 * are written once for every value type.
 */
#include "backbone/stats/stat.hpp"

#include <string>

#include "platform/reflect/fields.hpp"

namespace TavrinGames::Kestrel::Stats::detail {

namespace {

/// The kind's own name, without its namespaces ("FloatStat").
std::string ShortTypeName(const std::type_info& type) {
    std::string name = Platform::TypeDisplayName(type);
    // The search for "::" runs backwards from the first '<', so namespaces inside template
    // arguments don't count: "A::B<C::D>" gives "B<C::D>". Without a '<', `end` is npos and the
    // whole name is searched.
    std::size_t end = name.find('<');
    std::size_t separator = name.rfind("::", end);
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace

void ThrowMissingModifier(const std::type_info& stat) {
    throw Platform::ArgumentException("Unable to apply modifier of type null to stat of type " +
                                      ShortTypeName(stat));
}

void ThrowNotInitialized() {
    throw Platform::InvalidOperationException("The stat is not initialized");
}

}  // namespace TavrinGames::Kestrel::Stats::detail
