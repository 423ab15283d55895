/*
 * Exercises the dependency container from binding to resolving: a binding is keyed by type and
 * optional identifier, gets its source and scope from the chained calls, and is looked up in the
 * container first and then in its parent. The tests compare addresses to tell a shared instance
 * from a new one, and expect a DiException where a request is missing, ambiguous or would give
 * write access to a read-only service. Components made by the container also need the runtime,
 * which the fixture provides.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

using namespace Engine;

namespace {
struct Service {
    int value = 7;
};
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct Greeter : IGreeter {
    std::string Greet() const override { return "hello"; }
};
// Has no default constructor, so it can be made only if the container passes itself as the
// argument.
struct NeedsContainer {
    explicit NeedsContainer(DiContainer& c) : container(&c) {}
    DiContainer* container;
};

// Records what it had been handed when it woke.
class Consumer : public Component {
public:
    Service* service = nullptr;
    Service* exit = nullptr;
    Service* runAway = nullptr;
    bool hadServiceInAwake = false;
    // Resolve throws when a binding is missing, so a container that injects a Consumer needs all
    // three: Service without an identifier, with ExitSlot and with RunAwaySlot.
    void Inject(DiContainer& c) override {
        service = &c.Resolve<Service>();
        exit = &c.Resolve<Service>("ExitSlot");
        runAway = &c.Resolve<Service>("RunAwaySlot");
    }

protected:
    // Only Inject sets service, so the flag tells whether injection came before waking.
    void Awake() override { hadServiceInAwake = service != nullptr; }
};

} // namespace

class DiContainerTest : public TestSupport::RuntimeFixture {};

TEST_F(DiContainerTest, ResolvesThroughParentsByTypeAndIdentifier) {
    DiContainer parent;
    DiContainer child(&parent);
    Service general, exit, runAway;
    // FromInstance is given addresses of locals here, so the resolved references are good only
    // while those objects live.
    parent.Bind<Service>().FromInstance(&general).AsSingle();
    child.Bind<Service>().WithId("ExitSlot").FromInstance(&exit).AsCached();
    child.Bind<Service>().WithId("RunAwaySlot").FromInstance(&runAway).AsCached();
    // The child's own Service bindings both carry identifiers and do not answer a request without
    // one, so the look-up goes on to the parent.
    EXPECT_EQ(&child.Resolve<Service>(), &general);
    EXPECT_EQ(&child.Resolve<Service>("ExitSlot"), &exit);
    EXPECT_EQ(&child.Resolve<Service>("RunAwaySlot"), &runAway);
    // Look-ups go up and never down: the parent does not see the child's binding, and TryResolve
    // reports that with null where Resolve would throw.
    EXPECT_EQ(parent.TryResolve<Service>("ExitSlot"), nullptr);
}

TEST_F(DiContainerTest, MissingBindingNamesTypeAndIdentifier) {
    DiContainer c;
    try {
        c.Resolve<Service>("General");
        FAIL() << "expected a DiException";
    } catch (const DiException& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Service"), std::string::npos) << what;
        EXPECT_NE(what.find("'General'"), std::string::npos) << what;
    }
}

TEST_F(DiContainerTest, SingleIsMadeOnceAndTransientEachTime) {
    DiContainer c;
    c.Bind<IGreeter>().FromNew<Greeter>().AsSingle();
    c.Bind<Service>().FromNew().AsTransient();
    // With no source named, the container makes the bound type itself.
    c.Bind<NeedsContainer>().AsSingle();
    EXPECT_EQ(&c.Resolve<IGreeter>(), &c.Resolve<IGreeter>());
    EXPECT_EQ(c.Resolve<IGreeter>().Greet(), "hello");
    EXPECT_NE(&c.Resolve<Service>(), &c.Resolve<Service>());
    EXPECT_EQ(c.Resolve<NeedsContainer>().container, &c);
    // The second binding is accepted when it is made; the clash shows on the next Resolve, even
    // though the single from the first binding already exists.
    c.Bind<IGreeter>().FromNew<Greeter>();
    EXPECT_THROW(c.Resolve<IGreeter>(), DiException); // bound twice

    // Single is one instance of the type per context; cached is one per binding.
    DiContainer scopes;
    scopes.Bind<Service>().WithId("a").AsSingle();
    scopes.Bind<Service>().WithId("b").AsSingle();
    scopes.Bind<Service>().WithId("c").AsCached();
    scopes.Bind<Service>().WithId("d").AsCached();
    EXPECT_EQ(&scopes.Resolve<Service>("a"), &scopes.Resolve<Service>("b"));
    EXPECT_NE(&scopes.Resolve<Service>("c"), &scopes.Resolve<Service>("d"));
    EXPECT_NE(&scopes.Resolve<Service>("c"), &scopes.Resolve<Service>("a"));
}

TEST_F(DiContainerTest, NonLazyComponentOnNewObjectIsCreatedAndInjectedBeforeAwake) {
    DiContainer c;
    Service s, e, r;
    c.Bind<Service>().FromInstance(&s);
    c.Bind<Service>().WithId("ExitSlot").FromInstance(&e);
    c.Bind<Service>().WithId("RunAwaySlot").FromInstance(&r);
    c.Bind<Consumer>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    // NonLazy only marks the binding. Nothing is made until ResolveNonLazy runs, which lets the
    // bindings an object depends on be added in any order before that.
    EXPECT_EQ(Runtime::FindObjectOfType<Consumer>(), nullptr);
    c.ResolveNonLazy();
    auto* consumer = Runtime::FindObjectOfType<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_TRUE(consumer->hadServiceInAwake);
    EXPECT_EQ(consumer->exit, &e);
    EXPECT_EQ(consumer->runAway, &r);
    // The new object takes the component's short type name.
    EXPECT_EQ(consumer->gameObject().Name(), "Consumer");
    // Resolving later gives the component already made, not a second one.
    EXPECT_EQ(&c.Resolve<Consumer>(), consumer);
}

TEST_F(DiContainerTest, AServiceBoundAsConstResolvesOnlyAsConst) {
    DiContainer parent;
    DiContainer c(&parent);
    const Service asset{};
    Service mutableOne;
    parent.Bind<const Service>().FromInstance(&asset).AsSingle();
    c.Bind<Service>().WithId("Mutable").FromInstance(&mutableOne);
    c.Bind<const Service>().WithId("Made").AsSingle();
    // Checked at compile time, as decltype does not run the call: the const of the request stays
    // in the returned reference.
    static_assert(std::is_same_v<decltype(c.Resolve<const Service>()), const Service&>);

    EXPECT_EQ(&c.Resolve<const Service>(), &asset);
    EXPECT_EQ(&c.Resolve<const Service>("Mutable"), &mutableOne); // a mutable service may be read
    EXPECT_EQ(c.Resolve<const Service>("Made").value, 7);
    for (const char* id : {"", "Made"}) {
        SCOPED_TRACE(id);
        try {
            // Even TryResolve throws here. Null means that nothing is bound, while a read-only
            // binding asked for as mutable is an error to be told apart from that.
            c.TryResolve<Service>(id);
            FAIL() << "expected a DiException";
        } catch (const DiException& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Service"), std::string::npos) << what;
            EXPECT_NE(what.find("read-only"), std::string::npos) << what;
        }
    }
}

TEST_F(DiContainerTest, AMutableSingleNeverSharesAReadOnlyInstance) {
    DiContainer c;
    const Service asset{};
    // Two singles of one type in one container normally share an instance whatever their
    // identifiers. Constness has to keep these two apart, since writing through a shared one would
    // change an object declared const.
    c.Bind<const Service>().WithId("Asset").FromInstance(&asset).AsSingle();
    c.Bind<Service>().WithId("Own").AsSingle();
    // Resolved first, so that a single of this type is already known when the mutable one is asked
    // for.
    ASSERT_EQ(&c.Resolve<const Service>("Asset"), &asset);
    Service& own = c.Resolve<Service>("Own");
    EXPECT_NE(&own, &asset);
    own.value = 8;
    EXPECT_EQ(asset.value, 7);
}

TEST_F(DiContainerTest, ItsBindingsReadBackInOrderWithTheirScopesAndNotItsParents) {
    DiContainer parent;
    parent.Bind<Service>().AsSingle();
    DiContainer c(&parent);
    Service exit;
    const Service asset{};
    c.Bind<Service>().WithId("ExitSlot").FromInstance(&exit);
    c.Bind<const Service>().FromInstance(&asset).AsSingle();
    c.Bind<IGreeter>().FromNew<Greeter>();
    c.Bind<Consumer>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();

    const std::vector<BindingDescription> bindings = c.Bindings();
    // The parent's binding would make this five. The assertion stops the test on a wrong count,
    // before the rows are indexed.
    ASSERT_EQ(bindings.size(), 4u);
    const std::string service = QualifiedTypeName<Service>();
    // Gathers the described fields into one tuple, so that a row is compared whole.
    auto row = [](const BindingDescription& b) {
        return std::make_tuple(b.typeName, b.id, b.scope, b.readOnly, b.nonLazy);
    };
    // A given instance is cached unless told otherwise; a made one is transient.
    EXPECT_EQ(row(bindings[0]),
              std::make_tuple(service, std::string("ExitSlot"), BindingScope::Cached, false, false));
    EXPECT_EQ(row(bindings[1]), std::make_tuple(service, std::string(), BindingScope::Single, true, false));
    EXPECT_EQ(row(bindings[2]), std::make_tuple(QualifiedTypeName<IGreeter>(), std::string(),
                                                BindingScope::Transient, false, false));
    EXPECT_EQ(row(bindings[3]), std::make_tuple(QualifiedTypeName<Consumer>(), std::string(),
                                                BindingScope::Single, false, true));
}

// CheckBindings finds the clash without resolving anything. A and B pass together because their
// identifiers differ; a second A fails although it points to another instance.
TEST_F(DiContainerTest, ASecondBindingOfATypeAndIdentifierIsFoundByTheCheck) {
    DiContainer container;
    Service a, b;
    container.Bind<Service>().WithId("A").FromInstance(&a);
    container.Bind<Service>().WithId("B").FromInstance(&b);
    EXPECT_NO_THROW(container.CheckBindings());
    container.Bind<Service>().WithId("A").FromInstance(&b);
    try {
        container.CheckBindings();
        ADD_FAILURE() << "checked";
    } catch (const DiException& e) {
        EXPECT_NE(std::string(e.what()).find("is bound more than once with identifier 'A'"),
                  std::string::npos)
            << e.what();
    }
}
