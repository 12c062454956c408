#pragma once

// The steps of the scripted loop as a player sees them on the screen, for the benchmarks that
// time each step (natively and in the browser's bench page).

#include <array>
#include <string>

#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/ui_group.hpp"

namespace Orchardly::Autoplay::PlaySteps {

enum Step { kWalk, kCut, kPush, kSlicer, kPot, kTable, kShop, kSteps };
inline const std::array<const char*, kSteps> kStepNames{"walk", "cut",   "push", "slicer",
                                                        "pot",  "table", "shop"};

inline bool Shown(Platform::SceneObject* object) {
    return object && object->ActiveInHierarchy() && Platform::UiGroup::EffectiveAlpha(*object) > 0.05f;
}

/// An object by name anywhere in the scene (the minigames' panels live under the canvas).
inline Platform::SceneObject* FindNamed(Platform::Scene& scene, const std::string& name) {
    for (Platform::SceneObject* root : scene.RootObjects()) {
        if (root->Name() == name) return root;
        for (auto* group : root->GetComponentsInChildren<Platform::UiGroup>())
            if (group->Owner().Name() == name) return &group->Owner();
    }
    return nullptr;
}

inline bool Starts(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

/// What the screen shows this frame: a minigame's panel or the shop by what is shown, a staged
/// station by the scripted player's step while the farm's joystick is away.
class StepOf {
public:
    explicit StepOf(Platform::Scene& scene)
        : _shop(scene.Find("Canvas/ShopOverlay")),
          _joystick(scene.Find("Canvas/Joystick")),
          _cut(FindNamed(scene, "CutMinigamePanel")),
          _push(FindNamed(scene, "PushMinigamePanel")) {}

    Step operator()(const std::string& playerStep) const {
        // The shop's panel may be made when it first opens.
        if (_shop && Shown(_shop->FindChild("Panel"))) return kShop;
        if (Shown(_cut)) return kCut;
        if (Shown(_push)) return kPush;
        bool staged = _joystick && !_joystick->ActiveInHierarchy();
        if (Starts(playerStep, "look at the shop") || Starts(playerStep, "buy walking speed")) return kShop;
        if (Starts(playerStep, "stir the pot")) return kPot;
        if (staged && Starts(playerStep, "slice the orange")) return kSlicer;
        if (staged && Starts(playerStep, "experiment")) return kTable;
        return kWalk;
    }

private:
    Platform::SceneObject* _shop;
    Platform::SceneObject* _joystick;
    Platform::SceneObject* _cut;
    Platform::SceneObject* _push;
};

}  // namespace Orchardly::Autoplay::PlaySteps
