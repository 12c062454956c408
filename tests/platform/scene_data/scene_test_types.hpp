#pragma once

// Test-only components and data assets for the scene data tests, registered once.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/data_asset.hpp"
#include "platform/core/color.hpp"
#include "platform/reflect/fields.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene_data/template_ref.hpp"
#include "tests/support/scene_context.hpp"

namespace SceneDataTest {

/// Where `Marker` moments are written while a test sets it.
inline KestrelTest::Recorder* moments = nullptr;

enum class Mood : std::int32_t { Calm = 0, Busy = 2 };

struct Label {
    std::string text;
    std::int32_t size = 0;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("text", &Label::text);
        f.Add("size", &Label::size);
    }
};

class Crate : public Platform::DataAsset {
public:
    std::int32_t capacity = 0;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("capacity", &Crate::capacity);
    }
};

/// Records its moments as "tag:moment"; creation also notes its partner's tag, which shows
/// whether every field was filled before the first creation moment.
class Marker : public Platform::Component {
public:
    std::string tag;
    Platform::Ref<Platform::SceneObject> link;
    Platform::Ref<Marker> partner;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("tag", &Marker::tag);
        f.Add("link", &Marker::link);
        f.Add("partner", &Marker::partner);
    }

protected:
    void Note(const std::string& moment) {
        if (moments) moments->Add(tag + ":" + moment);
    }
    void OnCreate() override { Note("create(" + (partner ? partner->tag : std::string("-")) + ")"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }
};

/// One field of every kind a component can store.
class Gadget : public Platform::Component {
public:
    bool flag = false;
    std::int32_t count = 0;
    std::uint32_t amount = 0;
    float speed = 1.0f;
    double weight = 0.0;
    std::string title;
    Mood mood = Mood::Calm;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 box{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color tint;
    std::vector<std::int32_t> steps;
    Label label;
    Crate* crate = nullptr;
    std::vector<Crate*> crates;
    Platform::Ref<Platform::SceneObject> target;
    Platform::Ref<Platform::Transform> node;
    Platform::Ref<Marker> marker;
    std::vector<Platform::Ref<Marker>> markers;
    Platform::TemplateRef<> anything;
    Platform::TemplateRef<Marker> markerTemplate;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("flag", &Gadget::flag);
        f.Add("count", &Gadget::count);
        f.Add("amount", &Gadget::amount);
        f.Add("speed", &Gadget::speed);
        f.Add("weight", &Gadget::weight);
        f.Add("title", &Gadget::title);
        f.Add("mood", &Gadget::mood);
        f.Add("size", &Gadget::size);
        f.Add("offset", &Gadget::offset);
        f.Add("box", &Gadget::box);
        f.Add("turn", &Gadget::turn);
        f.Add("tint", &Gadget::tint);
        f.Add("steps", &Gadget::steps);
        f.Add("label", &Gadget::label);
        f.Add("crate", &Gadget::crate);
        f.Add("crates", &Gadget::crates);
        f.Add("target", &Gadget::target);
        f.Add("node", &Gadget::node);
        f.Add("marker", &Gadget::marker);
        f.Add("markers", &Gadget::markers);
        f.Add("anything", &Gadget::anything);
        f.Add("markerTemplate", &Gadget::markerTemplate);
    }
};

/// A data asset that names templates: one whose root carries a `Marker`, and a list of any.
class Kit : public Platform::DataAsset {
public:
    Platform::TemplateRef<Marker> model;
    std::vector<Platform::TemplateRef<>> spares;
    std::int32_t size = 0;
    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("model", &Kit::model);
        f.Add("spares", &Kit::spares);
        f.Add("size", &Kit::size);
    }
};

/// A component whose `target` must be set in the editor, checked by its `Validate` step; the
/// check counts how often it ran.
class Required : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> target;
    static inline int validations = 0;

    void Validate() override {
        ++validations;
        if (!target) throw Platform::AuthoringError("target", "must be set in the editor");
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("target", &Required::target);
    }
};

/// A component with parts declared required (a reference and a list) next to an optional one;
/// its own `Validate` step counts how often it ran.
class Wired : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> target;
    std::vector<Platform::Ref<Platform::SceneObject>> spots;
    Platform::Ref<Platform::SceneObject> extra;
    static inline int validations = 0;

    void Validate() override { ++validations; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("target", &Wired::target).Required();
        f.Add("spots", &Wired::spots).Required();
        f.Add("extra", &Wired::extra);
    }
};

/// Not registered: the writer can't name it.
class Unregistered : public Platform::Component {};

}  // namespace SceneDataTest
