#include <engine/core/TypeName.h>
#include <gtest/gtest.h>

namespace Outer::Inner {
struct Thing {};
} // namespace Outer::Inner

TEST(TypeName, QualifiedNamesUseDotsAndShortNamesDropNamespaces) {
    EXPECT_EQ(Engine::QualifiedTypeName<Outer::Inner::Thing>(), "Outer.Inner.Thing");
    EXPECT_EQ(Engine::ShortTypeName<Outer::Inner::Thing>(), "Thing");
}
