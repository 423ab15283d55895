#include "engine/flow/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/flow/Time.h"

#include <utility>
#include <vector>

namespace Engine {

namespace {
// Slack for summed float frame times that land a hair short of the target.
constexpr double kTimeEpsilon = 1e-6;

// One started routine, held by value in start order, the order frames step them. A frame's pass
// reads the records one after another and decides from them alone whether a routine is due: it
// opens a coroutine frame only to resume it or to ask a WaitUntil. A routine and the routines it
// awaits chain through their promises' parent; the innermost, the one to resume, is the top.
struct Record {
    Routine::Handle top;
    GameObject* object = nullptr; // the owner's
    Component* owner = nullptr;
    long long frame = 0;   // the frame its last step ran in
    double wakeTime = 0.0; // of a wait in seconds
    uint32_t slot = 0;     // its handle's
    uint32_t prev = 0;     // neighbours in its owner's ring, by slot
    uint32_t next = 0;
    Routine::WaitKind kind = Routine::WaitKind::None;
    bool stopped = false;
    bool running = false;
    bool listed = false; // in its owner's ring: the owner is alive
};

// A handle names a slot, which finds its record wherever removals moved it, and the slot's
// generation then, so that a handle never finds a later routine given the same slot.
struct Slot {
    uint32_t index = 0;
    uint32_t generation = 1;
};

struct SchedulerState {
    std::vector<Record> records;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    uint32_t ownerless = 0;  // the ring of routines started without an owner
    bool anyStopped = false; // a record is waiting to be removed
};

SchedulerState& Scheduler() {
    // Never destroyed: objects still alive at process exit stop their routines from their own
    // destructors, after function-local statics made later would already be gone.
    static SchedulerState& s = *new SchedulerState;
    return s;
}

constexpr size_t kNotFound = ~size_t{0};

Record& AtSlot(uint32_t slot) {
    auto& s = Scheduler();
    return s.records[s.slots[slot].index];
}

uint64_t IdOf(uint32_t slot) {
    return (static_cast<uint64_t>(Scheduler().slots[slot].generation) << 32) | slot;
}

size_t IndexOf(uint64_t id) {
    auto& s = Scheduler();
    auto slot = static_cast<uint32_t>(id);
    if (slot >= s.slots.size() || s.slots[slot].generation != static_cast<uint32_t>(id >> 32))
        return kNotFound;
    return s.slots[slot].index;
}

uint32_t TakeSlot() {
    auto& s = Scheduler();
    uint32_t slot = 0;
    if (s.freeSlots.empty()) {
        slot = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    } else {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    s.slots[slot].index = static_cast<uint32_t>(s.records.size());
    return slot;
}

// A slot whose generation would wrap is retired: its handles must never match again.
void FreeSlot(uint32_t slot) {
    auto& s = Scheduler();
    if (++s.slots[slot].generation != 0) s.freeSlots.push_back(slot);
}

void Link(uint32_t& ring, uint32_t slot) {
    Record& r = AtSlot(slot);
    r.listed = true;
    if (!ring) {
        r.prev = r.next = slot;
        ring = slot + 1;
        return;
    }
    uint32_t first = ring - 1;
    uint32_t last = AtSlot(first).prev;
    r.prev = last;
    r.next = first;
    AtSlot(last).next = slot;
    AtSlot(first).prev = slot;
}

void Unlink(uint32_t& ring, Record& r) {
    r.listed = false;
    if (r.next == r.slot) {
        ring = 0;
        return;
    }
    AtSlot(r.prev).next = r.next;
    AtSlot(r.next).prev = r.prev;
    if (ring == r.slot + 1) ring = r.next + 1;
}

// Innermost first, as each frame's owner expects. By index: a frame's destructor may start
// routines, which moves the records.
void DestroyFrames(size_t i) {
    auto& recs = Scheduler().records;
    while (Routine::Handle h = recs[i].top) {
        recs[i].top = h.promise().parent;
        h.destroy();
    }
}

void StopAt(size_t i) {
    auto& s = Scheduler();
    Record& r = s.records[i];
    if (r.stopped) return;
    r.stopped = true;
    s.anyStopped = true;
    // A routine stopping itself keeps its frame until its step returns.
    if (!r.running) DestroyFrames(i);
}

std::string OwnerName(const Record& r) {
    return r.owner ? r.owner->gameObject().Name() : std::string("<none>");
}

// Runs the innermost routine until it waits, finishes or fails; a finished inner routine hands
// control straight back to its parent within the same step.
void Step(size_t i, long long frame) {
    auto& recs = Scheduler().records;
    recs[i].running = true;
    for (Routine::Handle h; (h = recs[i].top) && !recs[i].stopped;) {
        h.resume();
        Record& r = recs[i]; // the step may have started routines and moved the records
        auto& p = h.promise();
        if (p.error) {
            std::exception_ptr error = std::exchange(p.error, nullptr);
            LogExceptions([&] { return "Exception in routine of '" + OwnerName(r) + "'"; },
                          [&] { std::rethrow_exception(error); });
            r.stopped = true;
            break;
        }
        if (h.done()) {
            r.top = p.parent;
            h.destroy();
            continue;
        }
        if (p.pendingChild) {
            r.top = std::exchange(p.pendingChild, {});
            r.top.promise().parent = h;
            continue;
        }
        r.kind = p.waitKind;
        r.wakeTime = p.waitUntilTime;
        break;
    }
    Record& r = recs[i];
    r.running = false;
    r.frame = frame;
    if (!r.top) r.stopped = true;
    if (!r.stopped) return;
    Scheduler().anyStopped = true;
    DestroyFrames(i);
}

bool OwnerCanRun(const Record& r) {
    return !r.owner || (r.object && r.object->ActiveInHierarchy());
}

// Polled every frame; a predicate that throws ends its routine.
bool UntilHolds(size_t i) {
    auto& recs = Scheduler().records;
    bool holds = false;
    Routine::Handle h = recs[i].top;
    if (LogExceptions([&] { return "Exception in routine wait condition of '" + OwnerName(recs[i]) + "'"; },
                      [&] { holds = h.promise().until(); }))
        return holds;
    StopAt(i);
    return false;
}

// With thousands of routines their objects and frames lie far apart, mostly out of every cache:
// the pass asks for those of the routine a few records ahead while this one runs, unless it is
// asleep. The records themselves are read in order and need no asking.
constexpr size_t kAhead = 4;
void Prefetch(const Record& r, double now) {
    if (r.stopped || (r.kind == Routine::WaitKind::Seconds && now < r.wakeTime)) return;
    __builtin_prefetch(r.object);
    // The promise opens the frame; the routine's own locals follow it.
    const char* frame = static_cast<const char*>(r.top.address());
    __builtin_prefetch(frame);
    __builtin_prefetch(frame + 64);
}

bool Done(const Record& r) {
    return r.stopped && !r.running;
}
} // namespace

Coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    return {};
}

Coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    waitKind = WaitKind::Seconds;
    waitUntilTime = Time::TotalTime() + static_cast<double>(w.seconds);
    return {};
}

Coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    waitKind = WaitKind::Until;
    until = std::move(w.predicate);
    return {};
}

Coro::suspend_always Routine::promise_type::await_transform(Routine child) {
    // The child's first step runs right away; the parent goes on when the child ends.
    waitKind = WaitKind::None;
    pendingChild = child.Release();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

uint32_t& Routines::RingOf(const Component* owner) {
    return owner ? owner->_routines : Scheduler().ownerless;
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto& s = Scheduler();
    uint32_t slot = TakeSlot();
    Record& r = s.records.emplace_back();
    r.top = routine.Release();
    r.owner = owner;
    r.object = owner ? owner->_gameObject : nullptr;
    r.slot = slot;
    Link(RingOf(owner), slot);
    RoutineHandle handle{IdOf(slot)};
    Step(s.records.size() - 1, Time::FrameCount());
    return handle;
}

void Routines::Stop(RoutineHandle handle) {
    size_t i = handle ? IndexOf(handle.id) : kNotFound;
    if (i != kNotFound) StopAt(i);
}

void Routines::StopAll(const Component* owner) {
    uint32_t& ring = RingOf(owner);
    if (!ring) return;
    const uint32_t first = ring - 1;
    // The whole ring leaves its owner before any frame is destroyed: a frame's destructor may
    // start another routine of this owner (which this call leaves running) or free the owner.
    ring = 0;
    uint32_t slot = first;
    do {
        Record& r = AtSlot(slot);
        r.listed = false;
        slot = r.next;
    } while (slot != first);
    do {
        uint32_t next = AtSlot(slot).next;
        StopAt(Scheduler().slots[slot].index);
        slot = next;
    } while (slot != first);
}

bool Routines::IsRunning(RoutineHandle handle) {
    size_t i = handle ? IndexOf(handle.id) : kNotFound;
    return i != kNotFound && !Scheduler().records[i].stopped;
}

size_t Routines::Count() {
    size_t n = 0;
    for (const Record& r : Scheduler().records)
        if (!r.stopped) ++n;
    return n;
}

void Routines::Advance() {
    auto& recs = Scheduler().records;
    const long long frame = Time::FrameCount();
    const double now = Time::TotalTime() + kTimeEpsilon;
    // Routines started during this pass have had their first step already.
    const size_t count = recs.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(recs[i + kAhead], now);
        const Record& r = recs[i];
        if (r.stopped || r.frame >= frame) continue;
        if (r.kind == Routine::WaitKind::Seconds && now < r.wakeTime) continue;
        if (!OwnerCanRun(r)) continue;
        if (r.kind == Routine::WaitKind::Until && !UntilHolds(i)) continue;
        Step(i, frame);
    }
    RemoveStopped();
}

// Frees the slots of stopped routines and closes the gaps, keeping start order.
void Routines::RemoveStopped() {
    auto& s = Scheduler();
    if (!s.anyStopped) return;
    s.anyStopped = false;
    auto& recs = s.records;
    for (Record& r : recs) {
        if (!Done(r)) continue;
        if (r.listed) Unlink(RingOf(r.owner), r);
        FreeSlot(r.slot);
    }
    size_t kept = 0;
    for (size_t i = 0; i < recs.size(); ++i) {
        if (Done(recs[i])) continue;
        if (recs[i].stopped) s.anyStopped = true; // stopped mid-step: removed by a later pass
        if (kept != i) {
            recs[kept] = recs[i];
            s.slots[recs[kept].slot].index = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    recs.resize(kept);
}

void Routines::Clear() {
    auto& s = Scheduler();
    // By index: a frame's destructor may still start routines.
    for (size_t i = 0; i < s.records.size(); ++i) {
        s.records[i].stopped = true;
        DestroyFrames(i);
    }
    for (Record& r : s.records) {
        if (r.listed) RingOf(r.owner) = 0;
        FreeSlot(r.slot);
    }
    s.records.clear();
    s.anyStopped = false;
}

} // namespace Engine
