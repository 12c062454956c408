// The shipped farm's screen laid out in every shipped locale at the phone shapes the game is
// played at: no two visible elements overlap, none leaves the screen, every text fits its box.
// Elements are found generically: every visible UI element of the scene, every hidden panel
// shown in turn (the minigames', the stations', the shop, the settings).

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backbone/users/components/nickname_component.hpp"
#include "backbone/users/user.hpp"
#include "backbone/users/user_carrier.hpp"
#include "game/register_types.hpp"
#include "game/ui/save_notice.hpp"
#include "platform/assets/asset_database.hpp"
#include "platform/core/files.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/scene_data/scene_loader.hpp"
#include "platform/scene_data/template_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"
#include "tests/game/support/farm_fixture.hpp"
#include "tests/game/support/shipped_game.hpp"
#include "tests/support/scene_context.hpp"
#include "tests/support/temp_folder.hpp"
#ifdef ORCHARDLY_FONT_LAYOUT
#include "platform/render_gl/font_atlas.hpp"
#endif

#ifdef ORCHARDLY_FONT_LAYOUT
namespace {

using Platform::SceneObject;
using Platform::UiRect;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSeen = 0.02f;  // alpha below which a graphic counts as not drawn
// The longest nickname the field takes, of wide letters.
const std::string kLongestNickname(24, 'W');

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"16:9", 1920, 1080}};

UiRect Bounds(const Platform::RectTransform& rect) {
    auto corners = rect.WorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

UiRect Union(const UiRect& a, const UiRect& b) {
    if (a.size == glm::vec2(0.0f)) return b;
    glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.Max(), b.Max());
    return {lo, hi - lo};
}

std::string Describe(const UiRect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << ", " << r.min.y << " .. " << r.Max().x << ", " << r.Max().y << "]";
    return out.str();
}

bool Drawn(const Platform::Graphic& graphic) {
    return graphic.IsActiveAndEnabled() && graphic.EffectiveAlpha() > kSeen && graphic.Rect();
}

bool DrawsItself(const SceneObject& object) {
    for (auto* graphic : object.GetComponents<Platform::Graphic>())
        if (Drawn(*graphic)) return true;
    return false;
}

bool TakesTaps(const SceneObject& object) {
    return object.GetComponent<Platform::Button>() || object.GetComponent<Platform::Joystick>() ||
           object.GetComponent<Platform::Slider>();
}

/// What the object and its active subtree draw, in screen pixels (empty: nothing).
UiRect DrawnBounds(const SceneObject& object) {
    UiRect box;
    if (!object.ActiveSelf()) return box;
    if (DrawsItself(object))
        if (auto* rect = object.GetComponent<Platform::RectTransform>()) box = Union(box, Bounds(*rect));
    for (Platform::Transform* child : object.GetTransform().Children())
        box = Union(box, DrawnBounds(child->Owner()));
    return box;
}

struct Element {
    const SceneObject* object;
    UiRect box;  // what it draws with its subtree
    UiRect own;  // its own rectangle
};

/// The elements of the screen in drawing order: an object that draws itself, or a control
/// with something drawn, is one element with its subtree; an object that draws nothing is a
/// container of elements. A drawn backdrop over the whole screen (a modal panel's) hides
/// everything drawn before it.
void Gather(const SceneObject& object, const UiRect& screen, std::vector<Element>& out) {
    if (!object.ActiveSelf()) return;
    if (DrawsItself(object) || TakesTaps(object)) {
        UiRect box = DrawnBounds(object);
        auto* rect = object.GetComponent<Platform::RectTransform>();
        if (rect && DrawsItself(object)) {
            UiRect own = Bounds(*rect);
            if (own.min.x <= screen.min.x + 1 && own.min.y <= screen.min.y + 1 &&
                own.Max().x >= screen.Max().x - 1 && own.Max().y >= screen.Max().y - 1) {
                out.clear();
                for (Platform::Transform* child : object.GetTransform().Children())
                    Gather(child->Owner(), screen, out);
                return;
            }
        }
        UiRect own = rect ? Bounds(*rect) : box;
        if (box.size.x > 0 && box.size.y > 0) out.push_back({&object, box, own});
        return;
    }
    for (Platform::Transform* child : object.GetTransform().Children())
        Gather(child->Owner(), screen, out);
}

bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const Platform::Transform* node = &object.GetTransform(); node; node = node->Parent())
        if (&node->Owner() == &ancestor) return true;
    return false;
}

/// A later sibling whose rectangle lies wholly inside an earlier one's is drawn on it as on its backing (a
/// bar in its frame): one element to the eye.
bool LiesOn(const Element& top, const Element& backing) {
    const Platform::Transform* parent = top.object->GetTransform().Parent();
    return parent && parent == backing.object->GetTransform().Parent() &&
           top.own.min.x >= backing.own.min.x - 1 && top.own.min.y >= backing.own.min.y - 1 &&
           top.own.Max().x <= backing.own.Max().x + 1 && top.own.Max().y <= backing.own.Max().y + 1;
}

class HudLayout {
public:
    HudLayout() : _game(_data.Path(), kFrame) {
        auto* carrier = _game.Assets().First<Tavrin::Kestrel::Backbone::Users::UserCarrier>();
        if (carrier && carrier->Current())
            carrier->Current()
                ->GetComponent<Tavrin::Kestrel::Backbone::Users::Components::NicknameComponent>()
                .SetNickname(kLongestNickname);
        _font = std::make_unique<Platform::FontAtlas>(Platform::FontAtlas::FromFile(
            OrchardlyTest::FarmFixture::SourcePath("assets") + "/fonts/DejaVuSans.ttf"));
    }

    Platform::Scene& Scene() { return _game.Scene(); }
    Platform::LogCapture& Logs() { return _game.Context().Logs(); }
    void Step(int frames) { _game.Context().Step(frames); }
    Platform::FontAtlas& Font() { return *_font; }

    std::vector<Platform::Canvas*> Canvases() { return Platform::Canvas::InDrawOrder(Scene()); }

    /// Every failure of the screen as it stands: overlapping elements, elements off the
    /// screen, texts that don't fit their boxes.
    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        const Platform::Screen& screen = Platform::Screen::Of(Scene());
        const UiRect whole{{0, 0}, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
        std::vector<Element> elements;
        for (Platform::Canvas* canvas : Canvases())
            Gather(canvas->Owner(), whole, elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Element& a = elements[i];
            if (a.box.min.x < -1 || a.box.min.y < -1 || a.box.Max().x > whole.Max().x + 1 ||
                a.box.Max().y > whole.Max().y + 1)
                faults.push_back(a.object->HierarchyPath() + " " + Describe(a.box) + " leaves the screen");
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                const Element& b = elements[j];
                if (IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object)) continue;
                if (LiesOn(b, a)) continue;
                glm::vec2 lo = glm::max(a.box.min, b.box.min), hi = glm::min(a.box.Max(), b.box.Max());
                if (hi.x - lo.x > 1 && hi.y - lo.y > 1)
                    faults.push_back(a.object->HierarchyPath() + " " + Describe(a.box) + " overlaps " +
                                     b.object->HierarchyPath() + " " + Describe(b.box));
            }
        }
        // Every text that may show fits its box, also one faded out for now.
        for (Platform::Canvas* canvas : Canvases())
            for (auto* label : canvas->Owner().GetComponentsInChildren<Platform::TextLabel>()) {
                if (!label->IsActiveAndEnabled() || !label->Rect() || label->Text().empty()) continue;
                glm::vec2 box = label->Rect()->Size();
                glm::vec2 size = Font().MeasureWrapped(label->Text(), label->FontSize(), box.x);
                if (size.x > box.x + 0.5f || size.y > box.y + 0.5f)
                    faults.push_back(label->Owner().HierarchyPath() + ": \"" + label->Text() + "\" (" +
                                     std::to_string(size.x) + " x " + std::to_string(size.y) +
                                     ") does not fit " + std::to_string(box.x) + " x " +
                                     std::to_string(box.y));
            }
        return faults;
    }

    /// The panels hidden on the farm's screen: objects of a canvas with a group, not drawn
    /// now (inactive, or the group at 0), under a drawn parent.
    std::vector<SceneObject*> HiddenPanels() {
        std::vector<SceneObject*> panels;
        for (Platform::Canvas* canvas : Canvases())
            for (auto* group : canvas->Owner().GetComponentsInChildren<Platform::UiGroup>(true)) {
                SceneObject& object = group->Owner();
                Platform::Transform* parent = object.GetTransform().Parent();
                bool parentShown = parent && parent->Owner().ActiveInHierarchy() &&
                                   Platform::UiGroup::EffectiveAlpha(parent->Owner()) > 0.0f;
                bool hidden = !object.ActiveSelf() || group->Alpha() <= 0.0f;
                if (parentShown && hidden) panels.push_back(&object);
            }
        return panels;
    }

private:
    KestrelTest::TempFolder _data;
    OrchardlyTest::ShippedGame _game;
    std::unique_ptr<Platform::FontAtlas> _font;
};

/// Only drawing parts (a label, an image, their rectangle): shown in a test without running
/// anything.
bool IsPlainUi(const SceneObject& object) {
    for (const Platform::Component* component : object.LiveComponents())
        if (!dynamic_cast<const Platform::RectTransform*>(component) &&
            !dynamic_cast<const Platform::Graphic*>(component) &&
            !dynamic_cast<const Platform::LocalizedLabel*>(component) &&
            !dynamic_cast<const Platform::UiGroup*>(component))
            return false;
    return !object.LiveComponents().empty();
}

void Show(SceneObject& panel, float alpha) {
    panel.SetActive(true);
    for (auto* group : panel.GetComponents<Platform::UiGroup>())
        group->SetAlpha(alpha);
}

}  // namespace

TEST(HudLayout, NothingOverlapsAndEveryTextFitsInEveryLocaleAtEveryShape) {
    HudLayout farm;
    farm.Step(1);
    auto* settings = Platform::LocalizationSettings::Active();
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->AvailableLocales().size(), 6u);
    auto* notice = farm.Scene().FindComponent<Internal::Scripts::UI::SaveNotice>();
    ASSERT_NE(notice, nullptr) << "the farm tells failed saves";
    const std::vector<SceneObject*> panels = farm.HiddenPanels();
    ASSERT_GE(panels.size(), 4u) << "the minigames', the pot's, the shop's and the settings' panels";
    std::size_t checked = 0;
    for (const Shape& shape : kShapes) {
        Platform::Screen::Of(farm.Scene()).SetSize(shape.width, shape.height);
        for (Platform::Locale* locale : settings->AvailableLocales()) {
            settings->SetSelectedLocale(locale);
            const std::string where = std::string(shape.name) + " " + locale->Identifier().Code();
            auto report = [&](const std::string& scene) {
                for (const std::string& fault : farm.Faults())
                    ADD_FAILURE() << where << ", " << scene << ": " << fault;
                ++checked;
            };
            // The farm's screen with the tutorial's hint and marker, and a save notice under
            // the hint in each of its texts.
            farm.Step(30);
            for (auto failure : {Internal::Scripts::UI::SaveNotice::SaveFailure::DiskFull,
                                 Internal::Scripts::UI::SaveNotice::SaveFailure::FolderUnwritable,
                                 Internal::Scripts::UI::SaveNotice::SaveFailure::OtherGame}) {
                auto* label = notice->Owner().GetComponentInChildren<Platform::LocalizedLabel>();
                ASSERT_NE(label, nullptr);
                label->SetKey(Internal::Scripts::UI::SaveNotice::KeyOf(failure));
                Show(notice->Owner(), 1.0f);
                farm.Step(1);
                report(std::string("the farm with the notice ") +
                       Internal::Scripts::UI::SaveNotice::KeyOf(failure));
            }
            Show(notice->Owner(), 0.0f);
            // Each panel as it starts fading in (the farm's screen makes way at once) and shown.
            for (SceneObject* panel : panels) {
                if (panel == &notice->Owner()) continue;
                const bool wasActive = panel->ActiveSelf();
                Show(*panel, 0.05f);
                farm.Step(1);
                Show(*panel, 0.05f);
                report(panel->HierarchyPath() + " fading in");
                Show(*panel, 1.0f);
                farm.Step(30);
                Show(*panel, 1.0f);
                report(panel->HierarchyPath());
                // What a panel shows at times (a warning, a prompt), each on its own with the rest.
                for (auto* graphic : panel->GetComponentsInChildren<Platform::Graphic>()) {
                    if (graphic->Alpha() > kSeen || !graphic->Owner().ActiveInHierarchy()) continue;
                    const float alpha = graphic->Alpha();
                    graphic->SetAlpha(1.0f);
                    report(graphic->Owner().HierarchyPath() + " shown in " + panel->HierarchyPath());
                    graphic->SetAlpha(alpha);
                }
                // And what it switches on at times (a result, a label), each on its own.
                for (auto* rect : panel->GetComponentsInChildren<Platform::RectTransform>(true)) {
                    SceneObject& object = rect->Owner();
                    const Platform::Transform* parent = object.GetTransform().Parent();
                    if (object.ActiveSelf() || !parent || !parent->Owner().ActiveInHierarchy() ||
                        !IsPlainUi(object))
                        continue;
                    object.SetActive(true);
                    report(object.HierarchyPath() + " switched on in " + panel->HierarchyPath());
                    object.SetActive(false);
                }
                Show(*panel, 0.0f);
                panel->SetActive(wasActive);
                farm.Step(30);
            }
        }
    }
    EXPECT_GE(checked, 18u * 4u);
    for (const std::string& error : farm.Logs().Errors())
        ADD_FAILURE() << error;
}

#else
TEST(HudLayout, NothingOverlapsAndEveryTextFitsInEveryLocaleAtEveryShape) {
    GTEST_SKIP() << "the font layout is not built here";
}
#endif
