/*
 * Enters the engine's components and data assets into the type registry, so that authored data can
 * refer to them by name. One function holds the whole list: the first call runs it and later calls
 * return at once, so it has to run before data naming these types is read. Types such as Camera
 * and Material list their stored fields themselves in `DescribeFields`, which leaves just the
 * pairing of type and name here.
 */
#include "platform/register_types.hpp"

#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_codecs.hpp"  // before the audio types' fields are registered
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/synthesized_audio_clip.hpp"
#include "platform/localization/locale.hpp"
#include "platform/localization/localization_settings.hpp"
#include "platform/localization/localized_label.hpp"
#include "platform/localization/string_table.hpp"
#include "platform/particles/particle_effect.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/skinned_mesh_renderer.hpp"
#include "platform/scene_data/field_codecs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/fit_in_parent.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/orientation_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_group.hpp"

namespace Platform {

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    // Set ahead of the registrations, so a nested call made during one of them would return
    // instead of starting the list again. It also stays set if a registration throws: the next
    // call does not resume the list.
    done = true;
    // One line per type that authored data can name.
    RegisterType<AudioListener>("AudioListener");
    // The string is the key of the registry's by-name map. The C++ class can be renamed while its
    // string stays, but a changed string no longer matches data already written with the old one.
    RegisterType<Camera>("Camera");
    RegisterType<Locale>("Locale");
    RegisterType<LocalizationSettings>("LocalizationSettings");
    RegisterType<StringTable>("StringTable");
    RegisterType<LocalizedLabel>("LocalizedLabel");
    // `MaterialFloat` and `MaterialColor` need no line of their own: they are stored as elements
    // of this type's `_floats` and `_colors`, not named as types.
    RegisterType<Material>("Material");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterType<Animator>("Animator");
    RegisterType<Animation>("Animation");
    RegisterType<ParticleEffect>("ParticleEffect");
    RegisterType<AudioClip>("AudioClip");
    RegisterType<SynthesizedAudioClip>("SynthesizedAudioClip");
    RegisterType<AudioSource>("AudioSource");
    RegisterType<Canvas>("Canvas");
    RegisterType<RectTransform>("RectTransform");
    RegisterType<Image>("Image");
    // The registry's by-type map is keyed by `std::type_index`, which does not match a derived
    // class to its base, so a subclass needs its own line even when its base has one.
    RegisterType<RoundedImage>("RoundedImage");
    RegisterType<TextLabel>("TextLabel");
    RegisterType<UiGroup>("UiGroup");
    RegisterType<FitInParent>("FitInParent");
    RegisterType<OrientationLayout>("OrientationLayout");
    RegisterType<Button>("Button");
    RegisterType<Joystick>("Joystick");
    RegisterType<Slider>("Slider");
    RegisterType<Sprite>("Sprite");
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<PlaneCollider>("PlaneCollider");
    RegisterType<CharacterController>("CharacterController");
    RegisterType<Rigidbody>("Rigidbody");
}

}  // namespace Platform
