// A listener of the app's that fails on an event logs it: the game handler that published the
// event goes on as if nobody had listened.
#include "Guarded.h"
#include "support/RuntimeFixture.h"

#include <engine/flow/MessageBroker.h>

#include <stdexcept>

namespace {

struct Paid {
    int amount = 0;
};

class GuardedTest : public TestSupport::RuntimeFixture {};

TEST_F(GuardedTest, AListenerThatThrowsIsLoggedAndThePublisherAndTheOtherListenersGoOn) {
    Engine::MessageBroker broker;
    int heard = 0;
    auto failing = broker.Receive<Paid>().Subscribe(App::Guarded("Level statistics", [](const Paid& e) {
        if (e.amount > 100) throw std::length_error("cannot allocate");
    }));
    auto counting = broker.Receive<Paid>().Subscribe([&](const Paid& e) { heard += e.amount; });
    EXPECT_NO_THROW(broker.Publish(Paid{500}));
    EXPECT_NO_THROW(broker.Publish(Paid{5}));
    EXPECT_EQ(heard, 505);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "Level statistics failed on an event and let it pass: cannot allocate"));
    failing->Dispose();
    counting->Dispose();
}

} // namespace
