/*
 * Keeps just a mesh handle and two flag masks on this side. A query method passes its pointers and
 * the filter's masks on to the page, whose side writes the results through those pointers, and
 * returns the page's status unchanged. The filter is plain data read at each call, so it may be
 * changed between queries.
 */
#pragma once
// The browser build's side of Detour's query: the calls the engine's NavMesh makes, each
// forwarded to the query on the page's mesh of the same handle.
#include "DetourNavMesh.h"

class dtQueryFilter {
public:
    void setIncludeFlags(unsigned short flags) { _include = flags; }
    void setExcludeFlags(unsigned short flags) { _exclude = flags; }
    unsigned short getIncludeFlags() const { return _include; }
    unsigned short getExcludeFlags() const { return _exclude; }

private:
    // In Detour a polygon passes if it shares a bit with the include mask and none with the
    // exclude mask. These defaults let through each polygon that has a flag set.
    unsigned short _include = 0xffff;
    unsigned short _exclude = 0;
};

class dtNavMeshQuery {
public:
    explicit dtNavMeshQuery(int handle) : _handle(handle) {}
    ~dtNavMeshQuery();
    // The destructor frees the page's query by handle, so a copy would free it a second time.
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    dtStatus findNearestPoly(const float* center, const float* halfExtents, const dtQueryFilter* filter,
                             dtPolyRef* nearestRef, float* nearestPt) const;
    // maxPath is the room in path, counted in references, not bytes.
    dtStatus findPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                      const dtQueryFilter* filter, dtPolyRef* path, int* pathCount, int maxPath) const;
    dtStatus closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest, bool* posOverPoly) const;
    dtStatus findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                              float* straightPath, unsigned char* straightPathFlags,
                              dtPolyRef* straightPathRefs, int* straightPathCount, int maxStraightPath,
                              int options = 0) const;

private:
    int _handle;
};
