#pragma once

#include <string>

#include "backbone/contents/i_state.hpp"
#include "backbone/reactive/reactive.hpp"
#include "backbone/users/components/user_component.hpp"
#include "game/haptics/haptics_settings_component_creator.hpp"

namespace Orchardly::Game::Haptics {

/// The player's vibration switch, a reactive cell the settings panel reads and writes. It starts
/// on, takes the creator's initial value as soon as the model is set, and every value it takes
/// turns the game's vibrations (`Platform::Haptics`) on or off.
class HapticsSettingsComponent
    : public Tavrin::Kestrel::Backbone::Users::Components::UserComponent<HapticsSettingsComponentCreator> {
public:
    using MainContentList = Tavrin::Kestrel::BackBone::Contents::Lists::MainContentList;

    class HapticsSettingsState
        : public Tavrin::Kestrel::Backbone::IState<HapticsSettingsComponent, MainContentList> {
    public:
        bool vibration = true;

        void Copy(const HapticsSettingsComponent& item) override;
        HapticsSettingsComponent& Paste(HapticsSettingsComponent& item,
                                        MainContentList& caretaker) const override;

        template <class Fields>
        static void DescribeFields(Fields& f) {
            f.Add("vibration", &HapticsSettingsState::vibration);
        }
    };

    HapticsSettingsComponent();
    ~HapticsSettingsComponent() override;

    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<bool>& Vibration() { return _vibration; }
    const Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<bool>& Vibration() const { return _vibration; }

    Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string> GetPayload()
        const override;
    void SetPayload(Tavrin::Kestrel::Backbone::SerializableStructs::SerializableQueue<std::string>& payload,
                    MainContentList& provider) override;

private:
    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<bool> _vibration{true};
};

}  // namespace Orchardly::Game::Haptics
