// The browser build's navigation: the page's @recast-navigation/wasm module (Module.recast, set
// by index.html before the game starts) runs Recast's build steps on the faces the engine hands
// over and keeps the Detour mesh and query; the engine's calls arrive here with pointers into its
// own memory (engine/web/navigation). Results are Detour's own statuses and references.
Module.csNav = (function () {
  const entries = new Map(); // handle -> { navMesh, query }
  let nextHandle = 1;

  function recast() {
    if (!Module.recast) throw new Error('the navigation module was not loaded before the game');
    return Module.recast;
  }
  function floats(ptr, count) {
    return HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count);
  }
  function vec3(ptr) {
    return Array.from(floats(ptr, 3));
  }
  function putVec3(ptr, v) {
    HEAPF32[ptr >> 2] = v.x;
    HEAPF32[(ptr >> 2) + 1] = v.y;
    HEAPF32[(ptr >> 2) + 2] = v.z;
  }
  // A wasm-side array of the page's module holding a copy of ours.
  function copied(R, Kind, view) {
    const a = new R[Kind]();
    a.copy(view, view.length);
    return a;
  }
  function filter(R, include, exclude) {
    const f = new R.dtQueryFilter();
    f.setIncludeFlags(include & 0xffff);
    f.setExcludeFlags(exclude & 0xffff);
    return f;
  }

  // The build's steps in order; each failing one throws its code (the engine names it).
  function buildSteps(R, input, c, owned) {
    const rc = new R.Recast();
    const ctx = new R.rcContext();
    owned.push(rc, ctx);
    const need = (ok, code) => { if (!ok) throw { code }; };
    const bmin = [c.bmin0, c.bmin1, c.bmin2], bmax = [c.bmax0, c.bmax1, c.bmax2];

    const solid = rc.allocHeightfield();
    owned.push(() => rc.freeHeightfield(solid));
    need(rc.createHeightfield(ctx, solid, c.width, c.height, bmin, bmax, c.cs, c.ch), -1);
    need(rc.rasterizeTriangles(ctx, input.verts, input.vertCount, input.tris, input.areas, input.triCount, solid,
                               c.walkableClimb), -2);
    rc.filterLowHangingWalkableObstacles(ctx, c.walkableClimb, solid);
    rc.filterLedgeSpans(ctx, c.walkableHeight, c.walkableClimb, solid);
    rc.filterWalkableLowHeightSpans(ctx, c.walkableHeight, solid);

    const chf = rc.allocCompactHeightfield();
    owned.push(() => rc.freeCompactHeightfield(chf));
    need(rc.buildCompactHeightfield(ctx, c.walkableHeight, c.walkableClimb, solid, chf), -3);
    // Obstacles before erosion, with the floor up to an agent height below them (as natively).
    for (const o of input.obstacles)
      rc.markConvexPolyArea(ctx, o.verts, o.count, o.minY - c.agentHeight, o.maxY, 0, chf);
    need(c.walkableRadius <= 0 || rc.erodeWalkableArea(ctx, c.walkableRadius, chf), -4);
    need(rc.buildDistanceField(ctx, chf) && rc.buildRegions(ctx, chf, 0, c.minRegionArea, c.mergeRegionArea), -5);

    const contours = rc.allocContourSet();
    owned.push(() => rc.freeContourSet(contours));
    const tessellateWallEdges = 1; // Recast's default contour flags
    need(rc.buildContours(ctx, chf, c.maxSimplificationError, c.maxEdgeLen, contours, tessellateWallEdges), -6);
    const polys = rc.allocPolyMesh();
    owned.push(() => rc.freePolyMesh(polys));
    need(rc.buildPolyMesh(ctx, contours, c.maxVertsPerPoly, polys), -7);
    const detail = rc.allocPolyMeshDetail();
    owned.push(() => rc.freePolyMeshDetail(detail));
    need(rc.buildPolyMeshDetail(ctx, polys, chf, c.detailSampleDist, c.detailSampleMaxError, detail), -8);
    return { polys, detail };
  }

  // Walkable polygons get area 0 and its flag (bit 0 of an area mask), the rest none.
  function flagWalkable(polys) {
    const walkableArea = 63;
    for (let i = 0; i < polys.get_npolys(); ++i) {
      const walk = polys.get_areas(i) === walkableArea;
      polys.set_areas(i, 0);
      polys.set_flags(i, walk ? 1 : 0);
    }
  }

  function detourMesh(R, built, c, owned) {
    const params = new R.dtNavMeshCreateParams();
    owned.push(params);
    const builder = new R.DetourNavMeshBuilder();
    owned.push(builder);
    builder.setPolyMeshCreateParams(params, built.polys);
    builder.setPolyMeshDetailCreateParams(params, built.detail);
    params.set_walkableHeight(c.agentHeight);
    params.set_walkableRadius(c.agentRadius);
    params.set_walkableClimb(c.agentMaxClimb);
    params.set_cs(c.cs);
    params.set_ch(c.ch);
    params.set_buildBvTree(true);
    const result = builder.createNavMeshData(params);
    if (!result.get_success()) throw { code: -9 };
    const data = result.get_navMeshData();
    const navMesh = new R.NavMesh();
    if (!navMesh.initSolo(data)) {
      navMesh.destroy();
      R.destroy(navMesh);
      throw { code: -10 };
    }
    data.set_isView(true); // the mesh frees the data now
    return navMesh;
  }

  const configNames = ['cs', 'ch', 'walkableSlopeAngle', 'walkableHeight', 'walkableClimb', 'walkableRadius',
    'maxEdgeLen', 'maxSimplificationError', 'minRegionArea', 'mergeRegionArea', 'maxVertsPerPoly',
    'detailSampleDist', 'detailSampleMaxError', 'width', 'height', 'bmin0', 'bmin1', 'bmin2', 'bmax0', 'bmax1',
    'bmax2', 'agentHeight', 'agentRadius', 'agentMaxClimb', 'maxSearchNodes'];

  function readConfig(ptr) {
    const v = floats(ptr, configNames.length), c = {};
    configNames.forEach((name, i) => { c[name] = v[i]; });
    return c;
  }

  function readInput(R, a, owned) {
    const input = {
      vertCount: a.vertCount, triCount: a.triCount,
      verts: copied(R, 'FloatArray', floats(a.verts, a.vertCount * 3)),
      tris: copied(R, 'IntArray', HEAP32.subarray(a.tris >> 2, (a.tris >> 2) + a.triCount * 3)),
      areas: copied(R, 'UnsignedCharArray', HEAPU8.subarray(a.areas, a.areas + a.triCount)),
      obstacles: [],
    };
    owned.push(input.verts, input.tris, input.areas);
    let at = 0;
    for (let i = 0; i < a.obstacleCount; ++i) {
      const count = HEAP32[(a.obstacleSizes >> 2) + i];
      const verts = copied(R, 'FloatArray', floats(a.obstacleVerts + at * 12, count * 3));
      owned.push(verts);
      at += count;
      input.obstacles.push({ verts, count, minY: HEAPF32[(a.obstacleSpans >> 2) + 2 * i],
                             maxY: HEAPF32[(a.obstacleSpans >> 2) + 2 * i + 1] });
    }
    return input;
  }

  // A handle (> 0), 0 when nothing is walkable, or the failed step's code (< 0).
  function build(verts, vertCount, tris, areas, triCount, obstacleVerts, obstacleSizes, obstacleSpans,
                 obstacleCount, config) {
    const R = recast(), owned = [];
    try {
      const c = readConfig(config);
      const input = readInput(R, { verts, vertCount, tris, areas, triCount, obstacleVerts, obstacleSizes,
                                   obstacleSpans, obstacleCount }, owned);
      const built = buildSteps(R, input, c, owned);
      if (built.polys.get_npolys() === 0) return 0;
      flagWalkable(built.polys);
      const navMesh = detourMesh(R, built, c, owned);
      const query = new R.NavMeshQuery();
      const failed = (query.init(navMesh, c.maxSearchNodes) & 0x80000000) !== 0;
      if (failed) {
        query.destroy();
        R.destroy(query);
        navMesh.destroy();
        R.destroy(navMesh);
        return -11;
      }
      const handle = nextHandle++;
      entries.set(handle, { navMesh, query });
      return handle;
    } catch (e) {
      if (e && typeof e.code === 'number') return e.code;
      throw e;
    } finally {
      for (let i = owned.length - 1; i >= 0; --i) {
        const o = owned[i];
        if (typeof o === 'function') o(); else R.destroy(o);
      }
    }
  }

  function query(handle) {
    const entry = entries.get(handle);
    if (!entry || !entry.query) throw new Error('no navigation query ' + handle);
    return entry.query;
  }

  function withFilter(include, exclude, fn) {
    const R = recast(), f = filter(R, include, exclude);
    try { return fn(R, f); } finally { R.destroy(f); }
  }

  function findNearestPoly(handle, center, extents, include, exclude, refOut, pointOut) {
    return withFilter(include, exclude, (R, f) => {
      const ref = new R.UnsignedIntRef(), point = new R.Vec3(), over = new R.BoolRef();
      try {
        const status = query(handle).findNearestPoly(vec3(center), vec3(extents), f, ref, point, over);
        HEAPU32[refOut >> 2] = ref.get_value();
        putVec3(pointOut, point);
        return status;
      } finally { R.destroy(ref); R.destroy(point); R.destroy(over); }
    });
  }

  function findPath(handle, startRef, endRef, start, end, include, exclude, pathOut, countOut, maxPath) {
    return withFilter(include, exclude, (R, f) => {
      const path = new R.UnsignedIntArray();
      try {
        const status = query(handle).findPath(startRef >>> 0, endRef >>> 0, vec3(start), vec3(end), f, path, maxPath);
        const count = Math.min(path.get_size(), maxPath);
        for (let i = 0; i < count; ++i) HEAPU32[(pathOut >> 2) + i] = path.get(i);
        HEAP32[countOut >> 2] = count;
        return status;
      } finally { R.destroy(path); }
    });
  }

  function closestPointOnPoly(handle, ref, pos, closestOut, overOut) {
    const R = recast(), closest = new R.Vec3(), over = new R.BoolRef();
    try {
      const status = query(handle).closestPointOnPoly(ref >>> 0, vec3(pos), closest, over);
      putVec3(closestOut, closest);
      HEAPU8[overOut] = over.get_value() ? 1 : 0;
      return status;
    } finally { R.destroy(closest); R.destroy(over); }
  }

  function findStraightPath(handle, start, end, pathPtr, pathSize, pointsOut, flagsOut, refsOut, countOut,
                            maxPoints, options) {
    const R = recast();
    const path = copied(R, 'UnsignedIntArray', HEAPU32.subarray(pathPtr >> 2, (pathPtr >> 2) + pathSize));
    const points = new R.FloatArray(), flags = new R.UnsignedCharArray(), refs = new R.UnsignedIntArray();
    const count = new R.IntRef();
    try {
      points.resize(maxPoints * 3);
      flags.resize(maxPoints);
      refs.resize(maxPoints);
      const status = query(handle).findStraightPath(vec3(start), vec3(end), path, points, flags, refs, count,
                                                    maxPoints, options);
      const n = Math.min(count.get_value(), maxPoints);
      for (let i = 0; i < n * 3; ++i) HEAPF32[(pointsOut >> 2) + i] = points.get(i);
      for (let i = 0; i < n; ++i) {
        if (flagsOut) HEAPU8[flagsOut + i] = flags.get(i);
        if (refsOut) HEAPU32[(refsOut >> 2) + i] = refs.get(i);
      }
      HEAP32[countOut >> 2] = n;
      return status;
    } finally { [path, points, flags, refs, count].forEach((o) => R.destroy(o)); }
  }

  function freeQuery(handle) {
    const entry = entries.get(handle);
    if (!entry || !entry.query) return;
    entry.query.destroy();
    recast().destroy(entry.query);
    entry.query = null;
  }

  function freeMesh(handle) {
    const entry = entries.get(handle);
    if (!entry) return;
    freeQuery(handle);
    entry.navMesh.destroy();
    recast().destroy(entry.navMesh);
    entries.delete(handle);
  }

  return { build, freeMesh, freeQuery, findNearestPoly, findPath, closestPointOnPoly, findStraightPath,
           meshCount: () => entries.size };
})();
