// Detour's queries on the page's mesh. Every pointer is into this module's memory; the page's
// side reads the inputs and writes the results there (web/js/navmesh.js).
#include <DetourNavMeshQuery.h>

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(unsigned, cs_nav_find_nearest_poly, (int mesh, const float* center, const float* extents, int include,
                                           int exclude, unsigned* ref, float* point), {
    return Module.csNav.findNearestPoly(mesh, center, extents, include, exclude, ref, point);
});
// Pointers reach the script as plain numbers, byte addresses in this module's memory. For float
// and 32-bit arrays the script has to divide them by 4 to index a typed heap view.
EM_JS(unsigned, cs_nav_find_path, (int mesh, unsigned startRef, unsigned endRef, const float* start, const float* end,
                                   int include, int exclude, unsigned* path, int* count, int maxPath), {
    return Module.csNav.findPath(mesh, startRef, endRef, start, end, include, exclude, path, count, maxPath);
});
// A bool is one byte here, so the script must write a single byte at over; a 32-bit write would
// run over its neighbours.
EM_JS(unsigned, cs_nav_closest_point_on_poly, (int mesh, unsigned ref, const float* pos, float* closest, bool* over), {
    return Module.csNav.closestPointOnPoly(mesh, ref, pos, closest, over);
});
// The three output arrays have different strides: three floats per point, one byte per flag and
// four bytes per reference. With maxPoints of 10, points needs room for 30 floats.
EM_JS(unsigned, cs_nav_find_straight_path, (int mesh, const float* start, const float* end, const unsigned* path,
                                            int pathSize, float* points, unsigned char* flags, unsigned* refs,
                                            int* count, int maxPoints, int options), {
    return Module.csNav.findStraightPath(mesh, start, end, path, pathSize, points, flags, refs, count, maxPoints,
                                         options);
});
EM_JS(void, cs_nav_free_query, (int mesh), { Module.csNav.freeQuery(mesh); });
// clang-format on

dtNavMeshQuery::~dtNavMeshQuery() {
    // The handle is the mesh's, and the page finds the query by it. This frees the query alone;
    // the mesh goes with its dtNavMesh. Two query objects on one handle would free the same query.
    cs_nav_free_query(_handle);
}

dtStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* halfExtents,
                                         const dtQueryFilter* filter, dtPolyRef* nearestRef,
                                         float* nearestPt) const {
    // The filter object never crosses to the page: its masks are read here, so filter must not be
    // null. They widen from unsigned short to int without a sign, so 0xffff arrives as 65535.
    return cs_nav_find_nearest_poly(_handle, center, halfExtents, filter->getIncludeFlags(),
                                    filter->getExcludeFlags(), nearestRef, nearestPt);
}

dtStatus dtNavMeshQuery::findPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                  const float* endPos, const dtQueryFilter* filter, dtPolyRef* path,
                                  int* pathCount, int maxPath) const {
    // The status returns as a 32-bit value, so the failure bit, bit 31, survives whether the
    // script hands it back as a signed or an unsigned number.
    return cs_nav_find_path(_handle, startRef, endRef, startPos, endPos, filter->getIncludeFlags(),
                            filter->getExcludeFlags(), path, pathCount, maxPath);
}

dtStatus dtNavMeshQuery::closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest,
                                            bool* posOverPoly) const {
    // The script gets the address of a local, so callers may pass null for posOverPoly. Starting
    // at false also gives the caller a defined answer when the page fails without writing one.
    bool over = false;
    dtStatus status = cs_nav_closest_point_on_poly(_handle, ref, pos, closest, &over);
    if (posOverPoly) *posOverPoly = over;
    return status;
}

dtStatus dtNavMeshQuery::findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                          int pathSize, float* straightPath, unsigned char* straightPathFlags,
                                          dtPolyRef* straightPathRefs, int* straightPathCount,
                                          int maxStraightPath, int options) const {
    // path and pathSize are usually what findPath wrote to path and pathCount. The filter plays no
    // part here, since the polygons are already chosen.
    return cs_nav_find_straight_path(_handle, startPos, endPos, path, pathSize, straightPath,
                                     straightPathFlags, straightPathRefs, straightPathCount, maxStraightPath,
                                     options);
}
