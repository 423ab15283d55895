#pragma once
// The triangles of a UI image over its rectangle: the whole rectangle, or for a filled image the
// part its fill amount shows (horizontal and vertical bars from their origin edge, radial fills
// sweeping round the centre, an edge's middle or a corner). Texture coordinates follow the
// rectangle, rows from the top of the picture.
#include "frontend/gl/GlBatch.h"

#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

#include <vector>

namespace Frontend::Ui {

// Three vertices per triangle, each of `color`.
std::vector<Gl::BatchVertex> ImageTriangles(const Engine::Image& image, const Engine::Rect& rect, const glm::vec4& color);

// The rectangle shrunk, about its centre, to the picture's aspect (PreserveAspect).
Engine::Rect FitAspect(const Engine::Rect& rect, glm::ivec2 picture);

// The area a set of triangles covers (tests and checks).
float Area(const std::vector<Gl::BatchVertex>& triangles);

} // namespace Frontend::Ui
