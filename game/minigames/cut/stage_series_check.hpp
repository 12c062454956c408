#pragma once

#include <string>

#include "platform/core/errors.hpp"
#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::MiniGames {

/// A stage series with no stages would end its game before the camera was ever remembered:
/// that is an authoring error, refused where the series is loaded. `what` names the type.
template <class Stages>
void RequireStages(const Platform::SceneObject& owner, const char* what, const Stages& stages) {
    if (stages.empty())
        throw Platform::InvalidOperationException(
            std::string(what) + " on '" + owner.Name() +
            "': field '_stages' holds no stage; a stage series needs at least one");
    for (const auto& stage : stages)
        if (!stage)
            throw Platform::InvalidOperationException(std::string(what) + " on '" + owner.Name() +
                                                      "': field '_stages' names a missing stage");
}

}  // namespace Internal::Scripts::MiniGames
