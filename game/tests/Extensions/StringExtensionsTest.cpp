/*
 * Reads vectors from text, covering the round trip, looser spellings and refused input, and checks
 * the short name of a type.
 */
#include "Extensions/StringExtensions.h"
#include "Extensions/Vector3Extensions.h"
#include "ViewModel/Actors/CustomerVM.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Extensions::StringExtensions;
using Extensions::Vector3Extensions;

TEST(StringExtensions, ToVector3ReadsBackTheSerializedForm) {
    // Compared exactly, so the serialized text must keep enough digits to restore each float.
    for (glm::vec3 v : {glm::vec3(1.f, 2.5f, -3.f), glm::vec3(0.125f, -1024.5f, 1e-3f), glm::vec3(0.f)})
        EXPECT_EQ(StringExtensions::ToVector3(Vector3Extensions::ToSerializedString(v)), v);
    EXPECT_EQ(StringExtensions::ToVector3("1,2,3"), glm::vec3(1.f, 2.f, 3.f));
    // Brackets, tabs and a plus sign are accepted, and a fourth part is ignored.
    EXPECT_EQ(StringExtensions::ToVector3(" (4 ,\t-5.5, +6) , junk"), glm::vec3(4.f, -5.5f, 6.f));
}

TEST(StringExtensions, ToVector3RefusesShortOrNonNumericText) {
    // Too few parts is a range error; a part that is empty, a word, hexadecimal or split by a
    // space is a format error.
    EXPECT_THROW(StringExtensions::ToVector3("(1, 2)"), std::out_of_range);
    EXPECT_THROW(StringExtensions::ToVector3("1,,3"), Extensions::FormatException);
    EXPECT_THROW(StringExtensions::ToVector3("1, two, 3"), Extensions::FormatException);
    EXPECT_THROW(StringExtensions::ToVector3("1, 0x10, 3"), Extensions::FormatException);
    EXPECT_THROW(StringExtensions::ToVector3("1, 2 3, 3"), Extensions::FormatException);
}

TEST(StringExtensions, BeautifulStringIsTheShortTypeName) {
    // The namespaces are dropped.
    EXPECT_EQ(StringExtensions::ToBeautifulString<ViewModel::Actors::CustomerVM>(), "CustomerVM");
}
