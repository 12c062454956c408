#pragma once

#include "backbone/reactive/reactive.hpp"
#include "platform/core/object.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Fruit {
class FruitView;
}
namespace Internal::Scripts::Items::Seedlings {
class SeedlingView;
}
namespace Internal::Scripts::Features::Pot {
class PipetteInArm;
}

namespace Internal::Scripts::Characters {

/// The character's hand: at most one carried object. A carried object that has been
/// destroyed counts as none, although `Current` may still name it.
class CharacterCurrentItem : public Platform::Component {
public:
    bool HasCurrent() const { return static_cast<bool>(Current.Value()); }
    /// Puts the object into the hand: it stops being moved by physics, its collider is
    /// switched off and it hangs at the hand node's origin.
    void Take(Platform::SceneObject& object);
    bool TryGetFruit(Fruit::FruitView*& fruitView) const;
    bool TryGetSeedlingView(Items::Seedlings::SeedlingView*& seedlingView) const;
    bool TryGetPipetteInArm(Features::Pot::PipetteInArm*& pipetteInArm) const;
    bool HasFruitInHand() const;

    void SetCurrentItemParent(Platform::SceneObject* parent) { _currentItemParent = parent; }

    Tavrin::Kestrel::Backbone::RX::Reactive::Reactive<Platform::Ref<Platform::SceneObject>> Current;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_currentItemParent", &CharacterCurrentItem::_currentItemParent);
    }

private:
    template <class T>
    T* FindOnCurrent() const;

    Platform::Ref<Platform::SceneObject> _currentItemParent;
};

}  // namespace Internal::Scripts::Characters
