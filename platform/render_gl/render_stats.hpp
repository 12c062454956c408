#pragma once

namespace Platform {

/// What the last world drawing held.
struct WorldStats {
    int opaque = 0;
    int transparent = 0;
    /// Renderers drawn with a registered shader effect (counted in opaque or transparent too).
    int effects = 0;
    int particles = 0;
    int shadowBlobs = 0;
    int cachedMeshes = 0;
    /// Drawn things (renderers or merged batches) left out as wholly outside the view.
    int culled = 0;
    /// Merged draws of scenery that stands still (each in place of several renderers).
    int staticBatches = 0;
    /// Draw calls of the world, depth pre-passes of fading objects included.
    int drawCalls = 0;
    /// Rectangles of the picture that the UI paints over whole (large opaque images), where the
    /// world is not drawn.
    int hiddenByUi = 0;
    /// Triangles of the drawn meshes and batches (a fading one's depth pass counted again, screen
    /// tiles and shadow decals not).
    int triangles = 0;
};

/// Milliseconds the last frame spent in each pass, as the processor saw it. The GL may work on
/// after a call returns, so the drawing of a pass shows in a later one (or in the wait for the
/// frame before) unless `RenderSettings::finishEachPass` waits for the GL at each pass's end.
struct PassTimes {
    /// Collecting, choosing shadows, merging, culling and sorting; clearing the picture.
    double prepare = 0.0;
    double opaque = 0.0;
    /// Blob shadows drawn as decals on flat receivers.
    double decals = 0.0;
    double sky = 0.0;
    double fading = 0.0;
    double particles = 0.0;
    /// The world's own framebuffer resolved or filtered into the bound one
    /// (`RenderSettings::worldSamples`, `smoothEdges`).
    double edges = 0.0;
    double ui = 0.0;
    /// Waiting for the frame before to be finished (one frame in flight).
    double wait = 0.0;
};

}  // namespace Platform
