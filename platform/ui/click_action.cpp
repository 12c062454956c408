#include "platform/ui/click_action.hpp"

namespace Platform {

std::vector<ClickActions::Entry>& ClickActions::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool ClickActions::Invoke(Component& target, std::string_view name) {
    // Later registrations win, so a layer can replace an action for its own subclass.
    auto& entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->name == name && it->run(target)) return true;
    return false;
}

bool ClickActions::Has(std::string_view name) {
    for (const auto& entry : Entries())
        if (entry.name == name) return true;
    return false;
}

}  // namespace Platform
