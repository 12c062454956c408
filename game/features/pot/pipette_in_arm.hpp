/*
 * Carries the outcome of a mix as a component, so that code holding the object can read its colour
 * and verdict later.
 */
#pragma once

#include "platform/core/color.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/component.hpp"

namespace Internal::Scripts::Features::Pot {

/// The carried pipette: the mix's liquid colour and verdict, shown on its two liquid meshes.
class PipetteInArm : public Platform::Component {
public:
    void Initialize(const Platform::Color& color, bool isWin);
    bool GetWin() const { return _isWin; }
    Platform::Color GetColor() const { return _color; }

    // Only stores the references and applies no tint, so call it before Initialize if these meshes
    // are to get the colour.
    void SetRenderers(Platform::MeshRenderer* water, Platform::MeshRenderer* water1) {
        _waterRenderer = water;
        _water1Renderer = water1;
    }

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("_waterRenderer", &PipetteInArm::_waterRenderer);
        f.Add("_water1Renderer", &PipetteInArm::_water1Renderer);
    }

private:
    Platform::Ref<Platform::MeshRenderer> _waterRenderer;
    Platform::Ref<Platform::MeshRenderer> _water1Renderer;
    Platform::Color _color;
    // Reads as a failed mix until Initialize has run.
    bool _isWin = false;
};

}  // namespace Internal::Scripts::Features::Pot
