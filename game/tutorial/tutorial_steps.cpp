#include "game/tutorial/tutorial_steps.hpp"

#include <string>

#include "platform/reflect/fields.hpp"

namespace Orchardly::Game::Tutorial {

std::size_t TutorialSteps::IndexOf(const Tavrin::Kestrel::Backbone::Identifiers::Id& id) const {
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (_steps[i].id == id) return i;
    return kNone;
}

void TutorialSteps::Validate() {
    if (_steps.empty()) throw Platform::AuthoringError("_steps", "is empty");
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const TutorialStep& step = _steps[i];
        const std::string at = "_steps[" + std::to_string(i) + "].";
        if (step.id.ToString().empty()) throw Platform::AuthoringError(at + "id", "must be set");
        if (step.hintKey.empty()) throw Platform::AuthoringError(at + "hintKey", "must be set");
        if (!step.completedBy) throw Platform::AuthoringError(at + "completedBy", "must be set");
        if (IndexOf(step.id) != i) throw Platform::AuthoringError(at + "id", "repeats an earlier step's");
    }
}

}  // namespace Orchardly::Game::Tutorial
