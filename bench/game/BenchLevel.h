#pragma once
// The first level as the game starts it, from a private copy of the bundled content whose queue
// has as many places as a benchmark needs and whose customers wait as long as it runs, so that
// every customer a benchmark makes stays alive, waiting in the queue.
#include <cstddef>
#include <filesystem>

namespace Bench {

class BenchLevel {
public:
    // A content copy with `queuePlaces` queue places (the level's own six repeated in place).
    explicit BenchLevel(size_t queuePlaces);
    ~BenchLevel();
    BenchLevel(const BenchLevel&) = delete;
    BenchLevel& operator=(const BenchLevel&) = delete;

    // On a reset runtime: the bootstrap scene, then frames until the first level plays.
    void Start() const;
    // Builds `count` customers through the level's spawner (its own timers stopped) and runs
    // frames until every one of them waits in its queue place.
    void SpawnWaitingCustomers(size_t count) const;
    size_t LiveCustomers() const;

    const std::filesystem::path& Content() const { return _content; }
    const std::filesystem::path& Data() const { return _data; }

private:
    std::filesystem::path _root, _content, _data;
};

// Bytes the allocator hands out right now.
size_t AllocatedBytes();

} // namespace Bench
