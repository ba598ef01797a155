// Fewer facets for round meshes that cover few pixels: the flat facets of a sphere or cylinder
// lie a little inside the true surface, and once that inset is under half a pixel (or a shadow
// map texel) nobody can tell the meshes apart, while the renderer's time per triangle stays.
#pragma once

#include "runtime/render/frame_scene.h"

namespace Engine::Runtime {

// Most a drawn outline may lie inside the true one, in pixels.
inline constexpr float kMostOutlineError = 0.5f;

// How far the facets of the code-made mesh lie inside the surface at their deepest, as a share of
// the radius.
float FacetInset(MeshShape shape, int segments);

// The mesh to draw for one whose largest radius covers radiusInPixels pixels: the same shape with
// as few facets as keep the outline within kMostOutlineError, never more than it asked for.
MeshKey DetailFor(const MeshKey& mesh, float radiusInPixels);

}  // namespace Engine::Runtime
