// The test-only query of the page (?test): what the browser test reads from the running game.
Module.csTestQueries = function () {
  return {
    balance: () => Module._cs_test_balance(),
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
    navMeshes: () => Module.csNav.meshCount(),
    storageSyncing: () => Module.csStorage.isSyncing(),
  };
};
Module.postRun = (Module.postRun || []).concat([function () {
  if (Module.exposeTestQueries) window.csTest = Module.csTestQueries();
}]);
