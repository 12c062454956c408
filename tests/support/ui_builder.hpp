#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/register_types.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_group.hpp"

namespace KestrelTest {

/// Builds screen-space UI in code for tests: a canvas, rectangles, panels, buttons and
/// joysticks, positioned in reference units (1080x1920) from the parent's centre unless
/// anchors are given.
class UiBuilder {
public:
    explicit UiBuilder(Platform::Scene& scene) : _scene(scene) { Platform::RegisterPlatformTypes(); }

    Platform::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        auto& object = _scene.CreateObject(name);
        object.AddComponent<Platform::RectTransform>();
        auto& canvas = object.AddComponent<Platform::Canvas>();
        canvas.SetSortOrder(sortOrder);
        return canvas;
    }

    Platform::RectTransform& MakeRect(Platform::Component& parent, const std::string& name,
                                      glm::vec2 position, glm::vec2 size) {
        auto& object = _scene.CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<Platform::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    /// A rectangle stretched over its whole parent.
    Platform::RectTransform& MakeFill(Platform::Component& parent, const std::string& name) {
        auto& rect = MakeRect(parent, name, {0, 0}, {0, 0});
        rect.SetAnchors({0, 0}, {1, 1});
        return rect;
    }

    /// A full-screen (full-parent) panel with a group that blocks input.
    Platform::UiGroup& MakePanel(Platform::Component& parent, const std::string& name) {
        auto& rect = MakeFill(parent, name);
        rect.Owner().AddComponent<Platform::Image>();
        return rect.Owner().AddComponent<Platform::UiGroup>();
    }

    Platform::Button& MakeButton(Platform::Component& parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size = {200, 200}) {
        auto& rect = MakeRect(parent, name, position, size);
        rect.Owner().AddComponent<Platform::Image>();
        return rect.Owner().AddComponent<Platform::Button>();
    }

    /// A joystick whose area is `areaSize` at `position`, with a base (220) and a knob (100).
    Platform::Joystick& MakeJoystick(Platform::Component& parent, const std::string& name, glm::vec2 position,
                                     glm::vec2 areaSize,
                                     Platform::JoystickMode mode = Platform::JoystickMode::Fixed) {
        auto& area = MakeRect(parent, name, position, areaSize);
        auto& base = MakeRect(area, name + "Base", {0, 0}, {220, 220});
        auto& knob = MakeRect(base, name + "Knob", {0, 0}, {100, 100});
        auto& joystick = area.Owner().AddComponent<Platform::Joystick>();
        joystick.SetBackground(&base);
        joystick.SetHandle(&knob);
        joystick.SetMode(mode);
        return joystick;
    }

private:
    Platform::Scene& _scene;
};

}  // namespace KestrelTest
