/*
 * Describes a fruit kind as shared data that views and recipes point to. Fruits are compared by
 * the address of this object, so two creators with equal fields are still different kinds. A view
 * reads the default model from here at creation and the refined one through the refining rule.
 */
#pragma once

#include <memory>

#include "backbone/contents/creator.hpp"
#include "game/items/fruit/refining_method/i_refining_method.hpp"
#include "platform/core/color.hpp"
#include "platform/scene_data/template_ref.hpp"
#include "platform/ui/sprite.hpp"

namespace Internal::Scripts::Fruit {

/// A fruit kind ("Content/Fruit", "Fruit Creator"): its refining rule, default model, colour
/// and icon. Makes `Fruit` contents.
class FruitCreator : public Tavrin::Kestrel::BackBone::Contents::Creator {
public:
    FruitCreator();

    /// Never empty: a kind authored without a rule can't be refined.
    const RefiningMethod::IRefiningMethod& RefiningMethod() const { return *_refiningMethod; }
    // The reference points into this creator and must not outlive it.
    const Platform::TemplateRef<>& DefaultView() const { return _defaultView; }
    Platform::Color ViewColor() const { return _viewColor; }
    const Platform::Sprite* ViewSprite() const { return _viewSprite; }

    /// For kinds made in code.
    void SetRefiningMethod(std::shared_ptr<RefiningMethod::IRefiningMethod> method);
    void SetDefaultView(Platform::TemplateRef<> view) { _defaultView = std::move(view); }
    void SetViewColor(const Platform::Color& color) { _viewColor = color; }
    void SetViewSprite(const Platform::Sprite* sprite) { _viewSprite = sprite; }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        // The base class's fields are described first, so that they are not lost from this kind's
        // description.
        Creator::DescribeFields(f);
        f.Add("_refiningMethod", &FruitCreator::_refiningMethod);
        f.Add("_defaultView", &FruitCreator::_defaultView);
        f.Add("_viewColor", &FruitCreator::_viewColor);
        f.Add("_viewSprite", &FruitCreator::_viewSprite);
    }

protected:
    std::unique_ptr<Tavrin::Kestrel::BackBone::Contents::IContent> CreateConcreteInstance() const override;

private:
    // Held by shared pointer, so one rule object can serve several kinds.
    std::shared_ptr<RefiningMethod::IRefiningMethod> _refiningMethod;
    Platform::TemplateRef<> _defaultView;
    Platform::Color _viewColor;
    // Not owned: the sprite must outlive its use here, and it is null until set.
    const Platform::Sprite* _viewSprite = nullptr;
};

}  // namespace Internal::Scripts::Fruit
