/*
 * Stores a mix's colour and verdict and tints whichever of the two liquid meshes are set; a
 * missing mesh is simply skipped.
 */
#include "game/features/pot/pipette_in_arm.hpp"

#include "platform/render/material.hpp"

namespace Internal::Scripts::Features::Pot {

void PipetteInArm::Initialize(const Platform::Color& color, bool isWin) {
    _color = color;
    if (auto* water = _waterRenderer.Get()) water->Material().SetColor(color);
    if (auto* water = _water1Renderer.Get()) water->Material().SetColor(color);
    _isWin = isWin;
}

}  // namespace Internal::Scripts::Features::Pot
