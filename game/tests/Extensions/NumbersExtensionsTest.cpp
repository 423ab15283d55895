/*
 * Tables of numbers and their shortened text for integer and double input, followed by the sprite
 * tag placed before such text.
 */
#include "Extensions/NumbersExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Extensions::NumbersExtensions;

TEST(NumbersExtensions, NamedStringOfIntegers) {
    // Millions begin at 999000: 998949 is still 998.9k. Millions keep a trailing zero, as in 2.0m,
    // while thousands drop it, as in 1k.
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
    // The unit is chosen before rounding: 999.4 is above 999, so it becomes 0.9994 thousand and
    // shows as 1k. A negative that rounds to zero loses its sign.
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
