#pragma once
// The web build's GL: WebGL 2 through emscripten's OpenGL ES 3.0 headers. It stands
// where libepoxy's header stands on the desktop, so the renderer includes one GL
// header on both builds; every function the renderer calls is part of ES 3.0.
#include <GLES3/gl3.h>
