#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "backbone/contents/identifiers/id.hpp"
#include "platform/assets/data_asset.hpp"

namespace Tavrin::Kestrel::Backbone::Scriptable::Events {
class ScriptableEvent;
}

namespace Orchardly::Game::Tutorial {

/// One step of a tutorial: a stable identifier (what the profile remembers), the text key of
/// its hint, the scene path of the station the marker points at (empty: no marker), and the
/// event whose raise ends the step.
struct TutorialStep {
    Tavrin::Kestrel::Backbone::Identifiers::Id id;
    std::string hintKey;
    std::string target;
    Tavrin::Kestrel::Backbone::Scriptable::Events::ScriptableEvent* completedBy = nullptr;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("id", &TutorialStep::id);
        f.Add("hintKey", &TutorialStep::hintKey);
        f.Add("target", &TutorialStep::target);
        f.Add("completedBy", &TutorialStep::completedBy);
    }
};

/// The authored steps of a tutorial, in the order they are played.
class TutorialSteps : public Platform::DataAsset {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const std::vector<TutorialStep>& Steps() const { return _steps; }
    /// The position of the step with this identifier, or `kNone`.
    std::size_t IndexOf(const Tavrin::Kestrel::Backbone::Identifiers::Id& id) const;
    /// Fails with an invalid-operation error naming the file, the step and the field when the
    /// list is empty, a step lacks its identifier, hint key or event, or an identifier repeats.
    void Validate() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_steps", &TutorialSteps::_steps);
    }

private:
    std::vector<TutorialStep> _steps;
};

}  // namespace Orchardly::Game::Tutorial
