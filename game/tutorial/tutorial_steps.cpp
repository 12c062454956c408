/*
 * Finds authored steps by identifier and checks the list, stopping at the first problem. The check
 * for repeats relies on the lookup returning the earliest match.
 */
#include "game/tutorial/tutorial_steps.hpp"

#include "platform/core/errors.hpp"

namespace Orchardly::Game::Tutorial {

std::size_t TutorialSteps::IndexOf(const Tavrin::Kestrel::Backbone::Identifiers::Id& id) const {
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (_steps[i].id == id) return i;
    return kNone;
}

void TutorialSteps::Validate() const {
    const std::string name = SourceFile().empty() ? std::string("TutorialSteps") : SourceFile();
    if (_steps.empty()) throw Platform::InvalidOperationException(name + ": '_steps' is empty");
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const TutorialStep& step = _steps[i];
        // Identifiers a, b, a fail at [2], because the lookup for the second a returns 0. A blank
        // identifier is tested first, so two blank ones are reported as unset and not as a repeat.
        const char* problem = step.id.ToString().empty() ? "'id' must be set"
                              : step.hintKey.empty()     ? "'hintKey' must be set"
                              : !step.completedBy        ? "'completedBy' must be set"
                              : IndexOf(step.id) != i    ? "'id' repeats an earlier step's"
                                                         : nullptr;
        if (problem)
            throw Platform::InvalidOperationException(name + ": '_steps' [" + std::to_string(i) +
                                                      "]: " + problem);
    }
}

}  // namespace Orchardly::Game::Tutorial
