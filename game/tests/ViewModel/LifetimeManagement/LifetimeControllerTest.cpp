/*
 * Checks how a LifetimeController ties a child view model to its parent's initialise, cleanup and
 * teardown events, and when those ties come off. Startup comes first, because it gives the child
 * its parent and the controller is fetched from the child after it. A test then picks a sync mode,
 * drives the parent or the child, and compares the child's counters, the tie counter and the
 * parent's listener lists. The modes differ mainly in what the child does on a parent event and in
 * whose teardown removes the ties.
 */
#include "ViewModel/LifetimeManagement/LifetimeController.h"
#include "Fixtures/Probes.h"
#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

using namespace CoreTests;
using Model::Observable::HandlerKey;

namespace {

// Counts what happens to a child view model.
struct ChildRecord {
    int initializes = 0;
    int tornDown = 0;
};

class LifetimeController : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        parent = Engine::GameObject::Create("Parent")->AddComponent<ProbeVM>();
        child = Engine::GameObject::Create("Child")->AddComponent<ProbeVM>();
        // The hook runs within the child's Initialize, so it counts initialisations. It publishes
        // nothing, which lets a repeated Initialize go through without a duplicate key.
        child->publish = [this](ProbeVM&) { ++record.initializes; };
        child->OnTornDown().Add(&record, HandlerKey::Of(&record), [this] { ++record.tornDown; });
    }

    // The controller stays with the child after its teardown, so tests may go on reading the
    // counter through this reference.
    ViewModel::LifetimeManagement::LifetimeController& StartChild() {
        child->Startup(parent);
        return *child->LifetimeController();
    }

    ProbeVM* parent = nullptr;
    ProbeVM* child = nullptr;
    ChildRecord record;
};

} // namespace

TEST_F(LifetimeController, OnARootHostEverySyncIsANoOp) {
    // With no parent there is nothing to tie to: each sync leaves the counter at 0 instead of
    // failing.
    child->Startup(nullptr);
    auto& controller = *child->LifetimeController();
    controller.SyncPlain();
    controller.SyncCleanupWithParentCleanup();
    controller.SyncTearDownOnParentCleanup();
    EXPECT_EQ(controller.SubscriptionsCounter(), 0);
    EXPECT_TRUE(parent->OnInitialized().Empty());
}

TEST_F(LifetimeController, PlainTwiceRaisesTheLeakMessageAndTiesTwice) {
    auto& controller = StartChild();
    controller.SyncPlain();
    try {
        controller.SyncPlain();
        ADD_FAILURE() << "no exception";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "[LifetimeController] Subscription counter is more than 1, possible delegate "
                               "leak: CoreTests.ProbeVM");
    }
    // The exception reports the second tie but does not undo it. Both stay in place, so one parent
    // Initialize reaches the child twice.
    EXPECT_EQ(controller.SubscriptionsCounter(), 2);
    parent->Initialize();
    EXPECT_EQ(record.initializes, 2);
}

TEST_F(LifetimeController, PlainFollowsTheParentAndUntiesOnItsTeardown) {
    auto& controller = StartChild();
    controller.SyncPlain();
    parent->Initialize();
    EXPECT_TRUE(child->Initialized());

    // The parent's teardown first raises its cleanup, which cleans the child, and then its own
    // event, which tears the child down and so cleans it again.
    parent->TearDown();
    EXPECT_EQ(child->cleanups, 2) << "once from the parent's cleanup, once from the child's own teardown";
    EXPECT_EQ(record.tornDown, 1);
    EXPECT_EQ(child->ParentVM(), nullptr);
    EXPECT_EQ(controller.SubscriptionsCounter(), 0);
    EXPECT_TRUE(parent->OnInitialized().Empty());
    EXPECT_TRUE(parent->OnCleanedUp().Empty());
    EXPECT_TRUE(parent->OnTornDown().Empty());

    // Untied: a counted mode is accepted again without a message.
    child->Startup(parent);
    EXPECT_NO_THROW(child->LifetimeController()->SyncPlain());
}

TEST_F(LifetimeController, PlainWhenTheChildWasTornDownFirstUntiesWithoutASecondTeardown) {
    auto& controller = StartChild();
    controller.SyncPlain();
    // In this mode the child's own teardown leaves the ties on the parent, so the parent's next
    // Initialize still initialises the child.
    child->TearDown();
    EXPECT_EQ(record.tornDown, 1);
    parent->Initialize();
    EXPECT_EQ(record.initializes, 1) << "the ties stay on the parent until it tears down";

    // Removes the ties, but the child is already torn down and is not torn down again.
    parent->TearDown();
    EXPECT_EQ(record.tornDown, 1);
    EXPECT_EQ(controller.SubscriptionsCounter(), 0);
    EXPECT_TRUE(parent->OnInitialized().Empty());
    EXPECT_TRUE(parent->OnCleanedUp().Empty());
}

TEST_F(LifetimeController, TearDownOnParentCleanupTearsTheChildDownOnce) {
    auto& controller = StartChild();
    controller.SyncTearDownOnParentCleanup();
    // A cleanup of the parent alone is enough to tear the child down, and that teardown includes
    // the child's single cleanup.
    parent->Cleanup();
    EXPECT_EQ(record.tornDown, 1);
    EXPECT_EQ(child->ParentVM(), nullptr);
    EXPECT_EQ(controller.SubscriptionsCounter(), 0);

    // Cleans the parent again, but the ties came off the first time, so the child's counts stay at
    // 1.
    parent->TearDown();
    EXPECT_EQ(record.tornDown, 1);
    EXPECT_EQ(child->cleanups, 1);
}

TEST_F(LifetimeController, TearDownOnParentCleanupTwiceNamesTheShortType) {
    auto& controller = StartChild();
    controller.SyncTearDownOnParentCleanup();
    try {
        controller.SyncTearDownOnParentCleanup();
        ADD_FAILURE() << "no exception";
    } catch (const Engine::InvalidOperationException& e) {
        // This mode puts the bare class name in the message, where the plain mode gives the name
        // with its namespace.
        EXPECT_STREQ(
            e.what(),
            "[LifetimeController] Subscription counter is more than 1, possible delegate leak: ProbeVM");
    }
}

TEST_F(LifetimeController, CleanupWithParentCleanupUntiesOnTheChildsTeardown) {
    auto& controller = StartChild();
    controller.SyncCleanupWithParentCleanup();
    parent->TearDown();
    EXPECT_EQ(child->cleanups, 2);
    EXPECT_EQ(record.tornDown, 1);
    EXPECT_EQ(controller.SubscriptionsCounter(), 0);
    EXPECT_EQ(child->ParentVM(), nullptr);
    EXPECT_TRUE(parent->OnCleanedUp().Empty());
    EXPECT_TRUE(parent->OnTornDown().Empty());
    // The teardown has already removed the tie and cleared the parent, so untying by hand throws
    // instead of passing silently.
    EXPECT_THROW(controller.DesyncCleanupFromParentCleanup(), Engine::NullReferenceException);
}

TEST_F(LifetimeController, ParasiteRunsItsDelegateAndUntiesWithTheChild) {
    auto& controller = StartChild();
    int delegateRuns = 0;
    // The delegate takes the place of the child's Initialize on the parent's event; the parent's
    // cleanup still cleans the child.
    controller.SyncParasite([&] { ++delegateRuns; });
    parent->Initialize();
    EXPECT_EQ(delegateRuns, 1);
    EXPECT_EQ(record.initializes, 0);
    parent->Cleanup();
    EXPECT_EQ(child->cleanups, 1);

    // Unlike in the plain mode, the child's own teardown removes the ties, so the parent's next
    // round reaches neither the delegate nor the child.
    child->TearDown();
    parent->Initialize();
    parent->Cleanup();
    EXPECT_EQ(delegateRuns, 1);
    EXPECT_EQ(child->cleanups, 2) << "only its own teardown's cleanup";
    EXPECT_EQ(controller.SubscriptionsCounter(), 0);
}

TEST_F(LifetimeController, TiesOutlivingADestroyedChildDoNothing) {
    StartChild().SyncPlain();
    Engine::Destroy(&child->gameObject());
    Engine::Runtime::Tick(0.f);
    // The frame above destroyed the object. The parent still holds its ties, which must now do
    // nothing when they are raised.
    child = nullptr;
    EXPECT_NO_THROW(parent->Initialize());
    EXPECT_NO_THROW(parent->TearDown());
    EXPECT_TRUE(parent->OnTornDown().Empty());
}
