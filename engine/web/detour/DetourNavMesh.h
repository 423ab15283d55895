#pragma once
// The browser build's side of Detour's mesh: a handle on a mesh that lives in the page's
// Recast/Detour module (web/js/navmesh.js). Statuses and polygon references are Detour's own
// values, passed through unchanged.

using dtPolyRef = unsigned int;
using dtStatus = unsigned int;

inline constexpr dtStatus DT_FAILURE = 1u << 31;
inline constexpr dtStatus DT_BUFFER_TOO_SMALL = 1u << 4;

inline bool dtStatusFailed(dtStatus status) {
    return (status & DT_FAILURE) != 0;
}
inline bool dtStatusDetail(dtStatus status, unsigned int detail) {
    return (status & detail) != 0;
}

// Frees the page's mesh with itself.
class dtNavMesh {
public:
    explicit dtNavMesh(int handle) : _handle(handle) {}
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;
    int Handle() const { return _handle; }

private:
    int _handle;
};
