#pragma once

#include <string>
#include <vector>

#include "game/ui/provider/component_assigner.hpp"
#include "platform/core/object.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Internal::Scripts::MiniGames {

/// The one line a staged station shows while its scene plays ("The machine slices your
/// orange", "Testing the mix…"). It never takes taps. Stations reach it through a
/// `StationHintProvider` and keep no copy.
class StationHint : public Platform::Component {
public:
    /// Shows the text of `key` ("{0}", ... from `arguments`), fading in.
    void Show(const std::string& key, std::vector<std::string> arguments = {});
    /// Fades out.
    void Hide();
    /// True from `Show` until `Hide`.
    bool Showing() const { return _showing; }
    const std::string& Key() const;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_group", &StationHint::_group).Required();
        f.Add("_label", &StationHint::_label).Required();
    }

protected:
    void OnStart() override;

private:
    Platform::Ref<Platform::UiGroup> _group;
    Platform::Ref<Platform::LocalizedLabel> _label;
    bool _showing = false;
};

class StationHintProvider : public UI::Provider::ComponentProvider<StationHint> {};
class StationHintAssigner : public UI::Provider::ComponentAssigner<StationHint, StationHintProvider> {};

/// The hint a provider holds now, or null: a station plays its scene without one.
inline StationHint* ProvidedHint(const StationHintProvider* provider) {
    return provider ? provider->Item().Get() : nullptr;
}

}  // namespace Internal::Scripts::MiniGames
