#include "Extensions/CustomNumberFormat.h"
#include "Extensions/IListExtensions.h"
#include "Extensions/NumbersExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Extensions/Vector3Extensions.h"

#include <engine/core/Exceptions.h>
#include <engine/core/Random.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

using Extensions::CustomNumberFormat;
using Extensions::IListExtensions;
using Extensions::NumbersExtensions;
using Extensions::StringExtensions;
using Extensions::Vector3Extensions;

namespace ViewModel::Actors {
struct CustomerVM {};
} // namespace ViewModel::Actors

TEST(NumbersExtensions, NamedStringOfIntegers) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},           {-5000, "-5000"},        {999, "999"},      {1000, "1k"},
        {1049, "1k"},       {1500, "1.5k"},          {9999, "10k"},     {123456, "123.5k"},
        {998949, "998.9k"}, {999000, "1.0m"},        {1234567, "1.2m"}, {12345678, "12.3m"},
        {2000000, "2.0m"},  {2147483647, "2147.5m"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(NumbersExtensions::ToNamedString(number), text) << number;
}

TEST(NumbersExtensions, NamedStringOfDoubles) {
    const std::vector<std::pair<double, std::string>> cases = {
        {999.0, "999"},     {999.4, "1k"},      {12.5, "13"},        {12.6, "13"},
        {12.4, "12"},       {-12.5, "-13"},     {-0.4, "0"},         {1500.0, "1.5k"},
        {998999.0, "999k"}, {999000.0, "1.0m"}, {1234567.0, "1.2m"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(NumbersExtensions::ToNamedString(number), text) << number;
}

TEST(NumbersExtensions, SpriteTagThenTheNamedAmount) {
    std::string name = "coin";
    EXPECT_EQ(NumbersExtensions::ToStringSpriteWithAmount(1500, name, 3), "<sprite=\"coin\" index=3>1.5k");
    EXPECT_EQ(name, "coin");
}

TEST(CustomNumberFormat, RoundsHalfAwayFromZeroOnTheShownDigits) {
    EXPECT_EQ(CustomNumberFormat::Format(0.25, "##0.#'k'"), "0.3k");
    EXPECT_EQ(CustomNumberFormat::Format(-0.25, "##0.#'k'"), "-0.3k");
    EXPECT_EQ(CustomNumberFormat::Format(99.96, "##0.0'm'"), "100.0m");
    EXPECT_EQ(CustomNumberFormat::Format(0.04, "##0.0'm'"), "0.0m");
    EXPECT_EQ(CustomNumberFormat::Format(0.5, "0."), "1");
    EXPECT_THROW(CustomNumberFormat::Format(1.0, "N2"), Engine::ArgumentException);
}

TEST(Vector3Extensions, ZeroYAndSerializedForm) {
    EXPECT_EQ(Vector3Extensions::ToZeroY({3.f, 7.f, -2.f}), glm::vec3(3.f, 0.f, -2.f));
    EXPECT_EQ(Vector3Extensions::ToSerializedString({1.f, 2.5f, -3.f}),
              "(1.00000000, 2.50000000, -3.00000000)");
}

TEST(StringExtensions, ToVector3ReadsBackTheSerializedForm) {
    for (glm::vec3 v : {glm::vec3(1.f, 2.5f, -3.f), glm::vec3(0.125f, -1024.5f, 1e-3f), glm::vec3(0.f)})
        EXPECT_EQ(StringExtensions::ToVector3(Vector3Extensions::ToSerializedString(v)), v);
    EXPECT_EQ(StringExtensions::ToVector3("1,2,3"), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(StringExtensions::ToVector3(" (4 ,\t-5.5, +6) , junk"), glm::vec3(4.f, -5.5f, 6.f));
}

TEST(StringExtensions, ToVector3RefusesShortOrNonNumericText) {
    EXPECT_THROW(StringExtensions::ToVector3("(1, 2)"), std::out_of_range);
    EXPECT_THROW(StringExtensions::ToVector3("1,,3"), Extensions::FormatException);
    EXPECT_THROW(StringExtensions::ToVector3("1, two, 3"), Extensions::FormatException);
    EXPECT_THROW(StringExtensions::ToVector3("1, 0x10, 3"), Extensions::FormatException);
    EXPECT_THROW(StringExtensions::ToVector3("1, 2 3, 3"), Extensions::FormatException);
}

TEST(StringExtensions, BeautifulStringIsTheShortTypeName) {
    EXPECT_EQ(StringExtensions::ToBeautifulString<ViewModel::Actors::CustomerVM>(), "CustomerVM");
}

TEST(IListExtensions, RandomItemIsUniformOverPositions) {
    Engine::Random::Seed(42);
    std::vector<int> one = {7};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(IListExtensions::RandomItem(one), 7);

    std::vector<char> list = {'a', 'b', 'a'};
    std::map<char, int> counts;
    for (int i = 0; i < 3000; ++i)
        ++counts[IListExtensions::RandomItem(list)];
    EXPECT_NEAR(counts['a'], 2000, 150);
    EXPECT_NEAR(counts['b'], 1000, 150);

    std::vector<int> empty;
    EXPECT_THROW(IListExtensions::RandomItem(empty), std::out_of_range);
}
