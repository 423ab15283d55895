/*
 * Checks that the engine links and starts without objects.
 */
#include <engine/Runtime.h>
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_TRUE(Engine::Runtime::Objects().empty()); }
