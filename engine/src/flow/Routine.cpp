#include "engine/flow/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/flow/Time.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {
// Slack for summed float frame times that land a hair short of the target.
constexpr double kTimeEpsilon = 1e-6;

// A routine and the routines it awaits, innermost on top. The top sits in the record itself:
// a frame's pass over every routine reads no other list.
class HandleStack {
public:
    bool empty() const { return !_top; }
    Routine::Handle back() const { return _top; }
    void push_back(Routine::Handle h) {
        if (_top) _below.push_back(_top);
        _top = h;
    }
    void pop_back() {
        _top = {};
        if (_below.empty()) return;
        _top = _below.back();
        _below.pop_back();
    }

private:
    Routine::Handle _top;
    std::vector<Routine::Handle> _below; // outermost first
};

// What a frame's pass reads of every record (its owner, whether it stopped, its innermost frame)
// lies close together, so that it mostly falls in one cache line: the stack's top opens it.
struct Record {
    GameObject* object = nullptr; // the owner's, read every frame
    Component* owner = nullptr;
    bool stopped = false;
    bool running = false;
    uint64_t id = 0;
    HandleStack stack;
};

// Records in start order, the order frames step them; the maps find one by id and an owner's
// in start order without a scan, so stopping costs the same however many routines run.
struct SchedulerState {
    std::vector<std::unique_ptr<Record>> records;
    std::unordered_map<uint64_t, Record*> byId;
    std::unordered_map<const Component*, std::vector<Record*>> byOwner;
    uint64_t nextId = 1;
    bool anyStopped = false; // a record is waiting to be removed: only then do frames look for one
};

SchedulerState& Scheduler() {
    // Never destroyed: objects still alive at process exit stop their routines from their own
    // destructors, after function-local statics made later would already be gone.
    static SchedulerState& s = *new SchedulerState;
    return s;
}

// Innermost first, as each frame's owner expects.
void DestroyFrames(Record& r) {
    for (; !r.stack.empty(); r.stack.pop_back()) r.stack.back().destroy();
}

void Suspend(Routine::promise_type& p, Routine::WaitKind kind) {
    p.waitKind = kind;
    p.suspendedFrame = Time::FrameCount();
}

bool WaitIsOver(Routine::promise_type& p) {
    if (Time::FrameCount() <= p.suspendedFrame) return false;
    switch (p.waitKind) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::NextFrame: return true;
    case Routine::WaitKind::Seconds: return Time::TotalTime() + kTimeEpsilon >= p.waitUntilTime;
    case Routine::WaitKind::Until: return p.until();
    }
    return true;
}

std::string OwnerName(const Record& r) {
    return r.owner ? r.owner->gameObject().Name() : std::string("<none>");
}

// Runs the innermost routine until it waits, finishes or fails; a finished inner routine hands
// control straight back to its parent within the same step.
void Step(Record& r) {
    r.running = true;
    while (!r.stack.empty() && !r.stopped) {
        Routine::Handle h = r.stack.back();
        h.resume();
        auto& p = h.promise();
        if (p.error) {
            std::exception_ptr error = p.error;
            p.error = nullptr;
            LogExceptions([&] { return "Exception in routine of '" + OwnerName(r) + "'"; },
                          [&] { std::rethrow_exception(error); });
            r.stopped = true;
            break;
        }
        if (h.done()) {
            h.destroy();
            r.stack.pop_back();
            continue;
        }
        if (p.pendingChild) {
            r.stack.push_back(p.pendingChild);
            p.pendingChild = {};
            continue;
        }
        break;
    }
    r.running = false;
    if (r.stack.empty()) r.stopped = true;
    if (!r.stopped) return;
    Scheduler().anyStopped = true;
    DestroyFrames(r);
}

Record* Find(uint64_t id) {
    auto& byId = Scheduler().byId;
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

void Unindex(const Record& r) {
    auto& s = Scheduler();
    s.byId.erase(r.id);
    auto it = s.byOwner.find(r.owner);
    if (it == s.byOwner.end()) return;
    std::erase(it->second, &r);
    if (it->second.empty()) s.byOwner.erase(it);
}

void RemoveStopped() {
    auto& s = Scheduler();
    if (!s.anyStopped) return;
    auto done = [](const std::unique_ptr<Record>& r) { return r->stopped && !r->running; };
    s.anyStopped = false;
    for (auto& r : s.records) {
        if (done(r)) Unindex(*r);
        // Stopped in a step still running: removed by a later pass.
        if (r->stopped && r->running) s.anyStopped = true;
    }
    std::erase_if(s.records, done);
}

bool OwnerCanRun(const Record& r) { return !r.owner || (r.object && r.object->ActiveInHierarchy()); }
} // namespace

Coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    Suspend(*this, WaitKind::NextFrame);
    return {};
}

Coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    Suspend(*this, WaitKind::Seconds);
    waitUntilTime = Time::TotalTime() + static_cast<double>(w.seconds);
    return {};
}

Coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    Suspend(*this, WaitKind::Until);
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

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto& s = Scheduler();
    auto rec = std::make_unique<Record>();
    rec->id = s.nextId++;
    rec->owner = owner;
    if (owner) {
        owner->_ranRoutines = true;
        rec->object = owner->_gameObject;
    }
    rec->stack.push_back(routine.Release());
    Record& r = *rec;
    s.records.push_back(std::move(rec));
    s.byId.emplace(r.id, &r);
    s.byOwner[owner].push_back(&r);
    Step(r);
    return RoutineHandle{r.id};
}

void Routines::Stop(RoutineHandle handle) {
    Record* r = handle ? Find(handle.id) : nullptr;
    if (!r || r->stopped) return;
    r->stopped = true;
    Scheduler().anyStopped = true;
    // A routine stopping itself keeps its frame until its step returns.
    if (!r->running) DestroyFrames(*r);
}

void Routines::StopAll(const Component* owner) {
    if (owner && !owner->_ranRoutines) return;
    auto& byOwner = Scheduler().byOwner;
    auto it = byOwner.find(owner);
    if (it == byOwner.end()) return;
    // By index and re-found each time: a frame's destructor may start another routine.
    for (size_t i = 0, n = it->second.size(); i < n; ++i) {
        it = byOwner.find(owner);
        if (it == byOwner.end() || i >= it->second.size()) return;
        Record& r = *it->second[i];
        if (!r.stopped) Stop(RoutineHandle{r.id});
    }
}

bool Routines::IsRunning(RoutineHandle handle) {
    Record* r = handle ? Find(handle.id) : nullptr;
    return r && !r->stopped;
}

size_t Routines::Count() {
    size_t n = 0;
    for (auto& r : Scheduler().records)
        if (!r->stopped) ++n;
    return n;
}

void Routines::Advance() {
    auto& recs = Scheduler().records;
    // Routines started during this pass have had their first step already.
    size_t count = recs.size();
    for (size_t i = 0; i < count; ++i) {
        // With thousands of routines the records, their objects and frames are far apart in
        // memory: ask for those a few steps ahead while this one runs.
        constexpr size_t kAhead = 4;
        if (i + 2 * kAhead < count) __builtin_prefetch(recs[i + 2 * kAhead].get());
        if (i + kAhead < count) {
            const Record& next = *recs[i + kAhead];
            __builtin_prefetch(next.object);
            if (!next.stack.empty()) {
                // The promise opens the frame; the routine's own locals follow it.
                const char* frame = static_cast<const char*>(next.stack.back().address());
                __builtin_prefetch(frame);
                __builtin_prefetch(frame + 64);
            }
        }
        Record& r = *recs[i];
        if (r.stopped || r.stack.empty() || !OwnerCanRun(r)) continue;
        bool ready = false;
        if (!LogExceptions([&] { return "Exception in routine wait condition of '" + OwnerName(r) + "'"; },
                           [&] { ready = WaitIsOver(r.stack.back().promise()); })) {
            Stop(RoutineHandle{r.id});
            continue;
        }
        if (ready) Step(r);
    }
    RemoveStopped();
}

void Routines::Clear() {
    auto& recs = Scheduler().records;
    for (auto& r : recs) DestroyFrames(*r);
    recs.clear();
    Scheduler().byId.clear();
    Scheduler().byOwner.clear();
    Scheduler().anyStopped = false;
}

} // namespace Engine
