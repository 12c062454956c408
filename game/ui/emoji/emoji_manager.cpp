/*
 * Starts a random effect from one of two lists and raises a shared flag for a fixed time. Both
 * public calls check the lists before starting a task that they don't wait for.
 */
#include "game/ui/emoji/emoji_manager.hpp"

#include <string>

#include "platform/async/waits.hpp"
#include "platform/core/errors.hpp"
#include "platform/random/random.hpp"
#include "platform/reflect/fields.hpp"

namespace {

constexpr const char* kEmptyList = "holds no effect; each emoji list needs at least one";

}  // namespace

const char* EmojiManager::EmptyList() const {
    // Both lists count for either call: a happy emoji is refused while the crying list is empty.
    return _cryEmojies.empty() ? "_cryEmojies" : _happyEmojies.empty() ? "_happyEmojies" : nullptr;
}

void EmojiManager::Validate() {
    if (const char* empty = EmptyList()) throw Platform::AuthoringError(empty, kEmptyList);
}

void EmojiManager::CheckLists() const {
    if (const char* empty = EmptyList())
        throw Platform::InvalidOperationException("EmojiManager on '" + Owner().Name() + "': field '" +
                                                  empty + "' " + kEmptyList);
}

void EmojiManager::ShowCryEmoji() {
    CheckLists();
    ShowEmoji(_cryEmojies).Forget();
}

void EmojiManager::ShowHappyEmoji() {
    CheckLists();
    ShowEmoji(_happyEmojies).Forget();
}

Platform::Task EmojiManager::ShowEmoji(const std::vector<Platform::Ref<Platform::ParticleEffect>>& effects) {
    // The index must stay below the size, so three effects allow 0 to 2. Nothing after the wait
    // reads the list.
    const int index = Platform::Random::Range(0, static_cast<int>(effects.size()));
    if (auto* effect = effects[static_cast<std::size_t>(index)].Get()) effect->Play();
    // The flag goes up even when the chosen reference is empty and nothing plays.
    EmojiShow = true;
    co_await Platform::Async::Wait(kShowSeconds);
    EmojiShow = false;
}
