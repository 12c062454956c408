#include "app/showcase/tap_counter.hpp"

#include "platform/particles/particle_effect.hpp"
#include "platform/ui/text_label.hpp"

namespace Showcase {

void TapCounter::Count() {
    ++_count;
    Show();
    if (Platform::ParticleEffect* burst = _burst.Get()) {
        burst->Stop();  // a burst still flying keeps its particles; a new cycle starts
        burst->Play();
    }
}

void TapCounter::Show() {
    if (Platform::TextLabel* label = _label.Get()) label->SetText(Text());
}

}  // namespace Showcase
