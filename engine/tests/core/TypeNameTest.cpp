/*
 * Checks that scope separators come out as dots and that the short name drops both namespaces.
 */
#include <engine/core/TypeName.h>
#include <gtest/gtest.h>

namespace Shelf::Box {
struct Thing {};
} // namespace Shelf::Box

TEST(TypeName, QualifiedNamesUseDotsAndShortNamesDropNamespaces) {
    EXPECT_EQ(Engine::QualifiedTypeName<Shelf::Box::Thing>(), "Shelf.Box.Thing");
    EXPECT_EQ(Engine::ShortTypeName<Shelf::Box::Thing>(), "Thing");
}
