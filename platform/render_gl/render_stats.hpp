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
    /// Triangles of the drawn meshes and batches (a fading one's depth pass counted again, screen
    /// tiles and shadow decals not).
    int triangles = 0;
};

}  // namespace Platform
