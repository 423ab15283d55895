#pragma once
// The browser build's GL: WebGL2 through emscripten's OpenGL ES 3.0 header, under the name the
// front end includes on the desktop (libepoxy there). The one desktop call it makes that ES
// spells differently is mapped here.
#include <GLES3/gl3.h>

inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<float>(depth));
}
