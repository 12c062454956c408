#include "game/ui/transform_syncer.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include <glm/common.hpp>

#include "game/characters/character.hpp"
#include "game/minigames/minigame_base.hpp"
#include "game/ui/hud_clearance.hpp"
#include "game/ui/interactables/interactable_base.hpp"
#include "game/ui/interaction_button.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/screen.hpp"

namespace Internal::Scripts::UI {
namespace {

struct ScreenBox {
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool Overlaps(const ScreenBox& other) const {
        return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
    }
};

/// True for what a minigame under `object` draws: its staged set stands far from the station
/// (out of the farm's view) and is seen only from the minigame's own camera.
bool InStagedSet(const Platform::SceneObject& drawn, const Platform::SceneObject& object) {
    for (const Platform::Transform* node = &drawn.GetTransform(); node && &node->Owner() != &object;
         node = node->Parent())
        if (node->Owner().GetComponent<MiniGames::MinigameBase>()) return true;
    return false;
}

/// Where the object's meshes lie on the screen; nothing when it draws nothing in front.
std::optional<ScreenBox> Footprint(const Platform::SceneObject& object, const Platform::Camera& camera) {
    std::optional<ScreenBox> box;
    for (const Platform::Renderer* renderer : object.GetComponentsInChildren<Platform::Renderer>()) {
        if (!renderer->IsActiveAndEnabled() || InStagedSet(renderer->Owner(), object)) continue;
        const Platform::Bounds bounds = renderer->Bounds();
        const glm::vec3 lo = bounds.Min(), hi = bounds.Max();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
            glm::vec3 s = camera.WorldToScreenPoint(p);
            if (s.z <= 0.0f) continue;
            glm::vec2 at(s);
            if (!box) {
                box = ScreenBox{at, at};
            } else {
                box->lo = glm::min(box->lo, at);
                box->hi = glm::max(box->hi, at);
            }
        }
    }
    return box;
}

ScreenBox BoxOf(const Platform::RectTransform& target) {
    const auto corners = target.WorldCorners();
    ScreenBox box{glm::vec2(corners[0]), glm::vec2(corners[0])};
    for (const auto& c : corners) {
        box.lo = glm::min(box.lo, glm::vec2(c));
        box.hi = glm::max(box.hi, glm::vec2(c));
    }
    return box;
}

}  // namespace

void TransformSyncer::SetFollowTarget(InteractionButton* button) {
    _followTarget = button;
}

void TransformSyncer::OnLateUpdate() {
    InteractionButton* button = _followTarget.Get();
    Platform::Camera* camera = _cameraProvider ? _cameraProvider->Item().Get() : nullptr;
    if (!button || !camera) return;
    Items::InteractableBase* station = button->Item.Get();
    Platform::RectTransform* target = _target.Get();
    if (!station || !target) return;
    glm::vec3 point = station->GetTransform().Position();
    point.y += _targetVerticalGap;
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    target->SetPosition(glm::vec3(screen.x, screen.y, 0.0f));
    const std::vector<Platform::UiRect> hud = HudRows();
    PlaceBeside(*target, *station, *camera, hud);
    KeepBelowHud(*target, hud);
}

std::vector<Platform::UiRect> TransformSyncer::HudRows() const {
    const auto* clearance = Owner().GetComponentInParent<HudClearance>();
    return clearance ? clearance->ShownRects() : std::vector<Platform::UiRect>{};
}

void TransformSyncer::KeepBelowHud(Platform::RectTransform& target,
                                   const std::vector<Platform::UiRect>& hud) const {
    // The HUD's rows are at the top: a button that would lie on one goes down below it (which
    // may land on the next row down: a pass per row at most).
    for (std::size_t pass = 0; pass <= hud.size(); ++pass) {
        bool moved = false;
        for (const Platform::UiRect& row : hud) {
            const ScreenBox box = BoxOf(target);
            if (!box.Overlaps(ScreenBox{row.min, row.Max()})) continue;
            const float gap = 0.1f * std::max(box.hi.x - box.lo.x, box.hi.y - box.lo.y);
            glm::vec3 position = target.Position();
            position.y -= box.hi.y - row.min.y + gap;
            target.SetPosition(position);
            moved = true;
        }
        if (!moved) return;
    }
}

void TransformSyncer::PlaceBeside(Platform::RectTransform& target, const Items::InteractableBase& station,
                                  const Platform::Camera& camera,
                                  const std::vector<Platform::UiRect>& hud) const {
    // A button over its station hides what it is for (the fruit, the crate) and, close by, the
    // farmer: it floats beside what the station draws, on the side away from the farmer, or
    // above it, wherever it stays on the screen.
    const std::optional<ScreenBox> drawn = Footprint(station.Owner(), camera);
    if (!drawn) return;
    std::optional<ScreenBox> farmer;
    if (InteractionButton* button = _followTarget.Get())
        if (Characters::Character* character = button->Interactor.Get())
            farmer = Footprint(character->Owner(), camera);
    const ScreenBox own = BoxOf(target);
    const glm::vec2 lo = own.lo, hi = own.hi;
    const glm::vec2 size = hi - lo;
    const glm::vec2 offset = glm::vec2(target.Position()) - lo;  // from the box's corner to the node
    const float gap = 0.1f * std::max(size.x, size.y);
    const glm::vec2 middle = (drawn->lo + drawn->hi) * 0.5f;
    const bool farmerOnTheLeft = farmer && (farmer->lo.x + farmer->hi.x) * 0.5f < middle.x;
    const glm::vec2 right(drawn->hi.x + gap, middle.y - size.y * 0.5f);
    const glm::vec2 left(drawn->lo.x - gap - size.x, middle.y - size.y * 0.5f);
    const glm::vec2 above(middle.x - size.x * 0.5f, drawn->hi.y + gap);
    const std::array<glm::vec2, 3> spots = farmerOnTheLeft ? std::array<glm::vec2, 3>{right, left, above}
                                                           : std::array<glm::vec2, 3>{left, right, above};
    const Platform::Screen& shown = Platform::Screen::Of(GetScene());
    const glm::vec2 screenSize(static_cast<float>(shown.Width()), static_cast<float>(shown.Height()));
    const glm::vec2* onScreen = nullptr;
    for (const glm::vec2& corner : spots) {
        const ScreenBox box{corner, corner + size};
        if (box.lo.x < 0.0f || box.lo.y < 0.0f || box.hi.x > screenSize.x || box.hi.y > screenSize.y)
            continue;
        bool underHud = false;
        for (const Platform::UiRect& row : hud)
            underHud = underHud || box.Overlaps(ScreenBox{row.min, row.Max()});
        if (underHud) continue;
        if (!onScreen) onScreen = &corner;
        if (farmer && box.Overlaps(*farmer)) continue;
        onScreen = &corner;
        break;
    }
    if (onScreen) {
        target.SetPosition(glm::vec3(*onScreen + offset, 0.0f));
        return;
    }
    // No room beside (a station filling the view): as projected, kept on the screen.
    const glm::vec2 from = glm::clamp(lo, glm::vec2(0.0f), glm::max(screenSize - size, glm::vec2(0.0f)));
    target.SetPosition(glm::vec3(from + offset, 0.0f));
}

}  // namespace Internal::Scripts::UI
