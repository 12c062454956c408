#include "app/showcase/tap_counter.hpp"

#include <cstdint>

#include "platform/particles/particle_effect.hpp"
#include "platform/ui/text_label.hpp"

namespace Showcase {

void TapCounter::Count() {
    ++_count;
    Show();
    if (Platform::ParticleEffect* burst = _burst.Get()) {
        // A burst still flying keeps its particles; the new one flies its own way.
        burst->Stop();
        burst->SetSeed(static_cast<std::uint32_t>(_count) * 7919u + 1u);
        burst->Play();
    }
}

void TapCounter::Show() {
    if (Platform::TextLabel* label = _label.Get()) label->SetText(Text());
}

}  // namespace Showcase
