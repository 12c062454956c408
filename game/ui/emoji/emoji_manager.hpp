#pragma once

#include <vector>

#include "platform/async/task.hpp"
#include "platform/core/object.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/scene/component.hpp"

/// Plays a happy or a crying emoji effect over the scene. Each call plays one effect of its
/// list at random and holds `EmojiShow` for 2 seconds; calls don't wait for each other, so
/// the flag clears 2 seconds after the earliest call still showing.
class EmojiManager : public Platform::Component {
public:
    static constexpr double kShowSeconds = 2.0;

    void ShowCryEmoji();
    void ShowHappyEmoji();

    void SetCryEmojies(std::vector<Platform::Ref<Platform::ParticleEffect>> effects) {
        _cryEmojies = std::move(effects);
    }
    void SetHappyEmojies(std::vector<Platform::Ref<Platform::ParticleEffect>> effects) {
        _happyEmojies = std::move(effects);
    }

    bool EmojiShow = false;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_cryEmojies", &EmojiManager::_cryEmojies);
        f.Add("_happyEmojies", &EmojiManager::_happyEmojies);
    }

    /// Refuses empty lists when the file loads: each call must have an effect to play.
    void Validate() override;

private:
    /// The same rule where an emoji is shown (a manager made in code is never loaded).
    void CheckLists() const;
    const char* EmptyList() const;
    Platform::Task ShowEmoji(const std::vector<Platform::Ref<Platform::ParticleEffect>>& effects);

    std::vector<Platform::Ref<Platform::ParticleEffect>> _cryEmojies;
    std::vector<Platform::Ref<Platform::ParticleEffect>> _happyEmojies;
};
