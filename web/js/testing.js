// The test-only query of the page (?test): what the browser test reads from the running game.
Module.csTestQueries = function () {
  return {
    balance: () => Module._cs_test_balance(),
    paused: () => Module._cs_test_paused() === 1,
    customerCount: () => Module._cs_test_customer_count(),
    customerState: (index) => Module._cs_test_customer_state(index),
    // { index, customer: [x, y], toilet: [x, y] } in fractions of the screen from the top-left, or null.
    serveable() {
      const index = _malloc(4), points = _malloc(16);
      try {
        if (!Module._cs_test_serveable(index, points)) return null;
        const p = Array.from(HEAPF32.subarray(points >> 2, (points >> 2) + 4));
        return { index: HEAP32[index >> 2], customer: [p[0], p[1]], toilet: [p[2], p[3]] };
      } finally {
        _free(index);
        _free(points);
      }
    },
    // [{ at: [x, y], color: [r, g, b] }] for free floor and a toilet's bowl, colours 0..1.
    probes() {
      const out = _malloc(40);
      try {
        const n = Module._cs_test_probes(out), v = HEAPF32.subarray(out >> 2, (out >> 2) + 10);
        return Array.from({ length: n }, (_, i) => ({ at: [v[5 * i], v[5 * i + 1]],
                                                      color: [v[5 * i + 2], v[5 * i + 3], v[5 * i + 4]] }));
      } finally {
        _free(out);
      }
    },
    // { obstacles, nearMesh, inside }: see cs_test_obstacles.
    obstacles() {
      const out = _malloc(12);
      try {
        Module._cs_test_obstacles(out);
        const v = HEAP32.subarray(out >> 2, (out >> 2) + 3);
        return { obstacles: v[0], nearMesh: v[1], inside: v[2] };
      } finally {
        _free(out);
      }
    },
    navMeshes: () => Module.csNav.meshCount(),
    storageSyncing: () => Module.csStorage.isSyncing(),
  };
};
Module.postRun = (Module.postRun || []).concat([function () {
  if (Module.exposeTestQueries) window.csTest = Module.csTestQueries();
}]);
