/*
 * Ties string names to the showcase's component classes and to the methods that clicks can call,
 * and adds the shader name they need. It all happens in one function, which does its work on the
 * first call and returns at once on later ones.
 */
#include "app/showcase/register_showcase_types.hpp"

#include "app/showcase/countdown_timer.hpp"
#include "app/showcase/liquid_stirrer.hpp"
#include "app/showcase/material_fade.hpp"
#include "app/showcase/stand_in_mover.hpp"
#include "app/showcase/tap_counter.hpp"
#include "app/showcase/world_anchor.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/register_types.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/ui/click_action.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"

namespace Showcase {

void RegisterShowcaseTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made during registration returns instead of starting
    // over.
    done = true;
    Platform::RegisterPlatformTypes();
    using Platform::RegisterType;
    // The string is separate from the class name: renaming the class leaves the registered name
    // unchanged.
    RegisterType<CountdownTimer>("CountdownTimer");
    RegisterType<LiquidStirrer>("LiquidStirrer");
    RegisterType<MaterialFade>("MaterialFade");
    RegisterType<StandInMover>("StandInMover");
    RegisterType<TapCounter>("TapCounter");
    RegisterType<WorldAnchor>("WorldAnchor");
    Platform::ClickActions::Register<TapCounter>("Count", &TapCounter::Count);
    Platform::ClickActions::Register<MaterialFade>("Toggle", &MaterialFade::Toggle);
    // The mixing pot's liquid, drawn by the game's effect of that name.
    Platform::Material::RegisterShader("Liquid");
}

}  // namespace Showcase
