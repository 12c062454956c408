#pragma once

// The one header through which the renderer reaches OpenGL ES 3.0 (WebGL2 in a browser).
// Only files in this folder include it.
#include <GLES3/gl3.h>
