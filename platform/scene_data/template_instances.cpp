/*
 * Keeps the table by object address and uses each object's lifetime token to reject an entry whose
 * address has been reused; dead entries are swept out as the table grows.
 */
#include "platform/scene_data/template_instances.hpp"

namespace Platform {

void TemplateInstances::Mark(const SceneObject& root, std::string templateName) {
    _entries[&root] = Entry{root.GetLifetime(), std::move(templateName)};
    if (_entries.size() >= _pruneAt) Prune();
}

const std::string* TemplateInstances::TemplateOf(const SceneObject& object) const {
    auto found = _entries.find(&object);
    if (found == _entries.end() || found->second.lifetime.lock() != object.GetLifetime() ||
        object.IsDestroyed())
        return nullptr;
    return &found->second.name;
}

void TemplateInstances::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        auto lifetime = it->second.lifetime.lock();
        if (!lifetime || !lifetime->Alive())
            it = _entries.erase(it);
        else
            ++it;
    }
    // Doubling spaces the sweeps out: with 100 live entries left, the next one waits until there
    // are 264.
    _pruneAt = _entries.size() * 2 + 64;
}

}  // namespace Platform
