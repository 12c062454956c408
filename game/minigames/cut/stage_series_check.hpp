#pragma once

#include <string>

#include "platform/core/errors.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene_object.hpp"

namespace Internal::Scripts::MiniGames {

/// What is wrong with a stage series' `_stages`, or null. A series with no stages would end its
/// game before the camera was ever remembered.
template <class Stages>
const char* StagesProblem(const Stages& stages) {
    if (stages.empty()) return "holds no stage; a stage series needs at least one";
    for (const auto& stage : stages)
        if (!stage) return "names a missing stage";
    return nullptr;
}

/// The load-time check: an authoring error naming the field (the loader adds file and object).
template <class Stages>
void ValidateStages(const Stages& stages) {
    if (const char* problem = StagesProblem(stages)) throw Platform::AuthoringError("_stages", problem);
}

/// The run-time guard for a series the minigame copies (one built in code is never loaded).
/// `what` names the type.
template <class Stages>
void RequireStages(const Platform::SceneObject& owner, const char* what, const Stages& stages) {
    if (const char* problem = StagesProblem(stages))
        throw Platform::InvalidOperationException(std::string(what) + " on '" + owner.Name() +
                                                  "': field '_stages' " + problem);
}

}  // namespace Internal::Scripts::MiniGames
