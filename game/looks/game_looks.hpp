#pragma once

#include <string>
#include <vector>

namespace Platform {
class RenderLooks;
class Renderer;
struct ShaderEffect;
}  // namespace Platform

namespace Orchardly::Game {

/// The material shader of the pot's liquid.
inline constexpr const char* kLiquidShader = "Liquid";

/// Registers what the game draws beyond the engine's plain looks:
/// - its icons by sprite name ("Knob", "Star", "Sparkle", "Heart", "Plus", "Minus", "Check",
///   "Cross", "Play", "Arrow", "Clock", "Coin", "Drop", "Leaf", "Tap", "Swirl", "Eye", "Apple");
/// - the shader "Liquid" (`LiquidEffect`);
/// - the run hop: a renderer under an `Animator` whose "Run" flag is set hops while it runs.
void RegisterGameLooks(Platform::RenderLooks& looks);

/// The vortex surface: a disc across the top of the renderer's mesh bounds. "_Color" colours
/// it, "_Depth" sinks its centre into a funnel (`_Depth` x "_DepthScale" world units, scale 1.5
/// by default), "_RotationValue" turns its swirl (one turn per unit; falling values turn it
/// clockwise seen from above). It casts no shadow and shows both sides.
Platform::ShaderEffect LiquidEffect();
/// How high the renderer hops now: 0 unless an `Animator` above it runs.
float RunHop(const Platform::Renderer& renderer);
/// The icon names `RegisterGameLooks` paints.
const std::vector<std::string>& GameSpriteNames();

}  // namespace Orchardly::Game
