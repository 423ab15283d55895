#pragma once
// The two area ids the engine marks its source faces with, valued as Recast values them: the
// page's Recast (web/js/navmesh.js) reads the marks as they are.
inline constexpr unsigned char RC_NULL_AREA = 0;
inline constexpr unsigned char RC_WALKABLE_AREA = 63;
