// The one set of reading rules: strict plain values, declared enumeration ranges, unknown keys
// refused in designer assets and tolerated in saves, and every error naming the file and the key.
#include <engine/content/Json.h>
#include <engine/content/JsonValue.h>
#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {
enum class Weather { Sun = 0, Rain = 1, Snow = 2 };

// Defaults matter here: a key absent from the text leaves its member as it was, so a file without
// "forecast" gives an empty list, not an error.
struct Record {
    int32_t count = 0;
    std::vector<Weather> forecast;
};

// As<Record>() reaches this overload, so the tests run through a reader of the kind any content
// type supplies. Finish comes last because it judges the object's keys against those asked for
// before it: with {"cuont": 1} neither Read asks for that key, and Finish reports it.
void Read(const JsonValue& value, Record& r) {
    JsonObject o(value);
    o.Read("count", r.count);
    o.Read("forecast", r.forecast);
    o.Finish();
}

// The message of the ContentException that reading throws, or "" when it reads.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        // Only a ContentException becomes text; an exception of another type escapes and fails the
        // test.
        read();
    } catch (const ContentException& e) {
        return e.what();
    }
    return "";
}
} // namespace

// Supplies the bounds that As<Weather>() checks, and so the "from 0 to 2" in the expected
// messages. It stands outside the unnamed namespace because a specialisation must be declared in a
// namespace that encloses Engine's template.
template <> struct Engine::EnumRange<Weather> {
    static constexpr Weather first = Weather::Sun, last = Weather::Snow;
};

TEST(JsonValue, BadValuesAreRefusedNamingTheFileAndTheKey) {
    struct Case {
        const char* text;
        std::function<void(const JsonValue&)> read;
        const char* expected; // the start of the message
    };
    // Wraps a reader so that it gets one member instead of the root. The result of Find is
    // dereferenced unchecked, so each case that uses this must have its key in the text.
    auto member = [](const char* key, auto read) {
        return [key, read](const JsonValue& root) { read(*root.Find(key)); };
    };
    // Several numbers sit just past a limit: 3000000000 is above the int32_t maximum of
    // 2147483647, and 1e39 is finite as a double but above the largest float, about 3.4e38. In [0,
    // 3] the second entry is the bad one, so the path ends in [1]. The last case reads the root
    // itself, so its message has no quoted key.
    const std::vector<Case> cases = {
        {R"({"flag": 1})", member("flag", [](const JsonValue& v) { v.As<bool>(); }), "f.json: 'flag': expected true or false, got 1"},
        {R"({"n": 2.5})", member("n", [](const JsonValue& v) { v.As<int32_t>(); }), "f.json: 'n': expected a whole number"},
        {R"({"n": 3000000000})", member("n", [](const JsonValue& v) { v.As<int32_t>(); }), "f.json: 'n': expected a whole number"},
        {R"({"n": -1})", member("n", [](const JsonValue& v) { v.As<uint8_t>(); }), "f.json: 'n': expected a whole number from 0 to 255"},
        {R"({"x": 1e39})", member("x", [](const JsonValue& v) { v.As<float>(); }), "f.json: 'x': expected a finite number"},
        {R"({"x": "5"})", member("x", [](const JsonValue& v) { v.As<float>(); }), "f.json: 'x': expected a number, got \"5\""},
        {R"({"s": 5})", member("s", [](const JsonValue& v) { v.As<std::string>(); }), "f.json: 's': expected a string"},
        {R"({"w": 7})", member("w", [](const JsonValue& v) { v.As<Weather>(); }), "f.json: 'w': expected a whole number from 0 to 2, got 7"},
        {R"({"w": -1})", member("w", [](const JsonValue& v) { v.As<Weather>(); }), "f.json: 'w': expected a whole number from 0 to 2"},
        {R"({"w": 1.0})", member("w", [](const JsonValue& v) { v.As<Weather>(); }), "f.json: 'w': expected a whole number"},
        {R"({"p": [1, 2]})", member("p", [](const JsonValue& v) { v.As<glm::vec3>(); }), "f.json: 'p': expected a list of 3 numbers"},
        {R"({"r": {"count": 1, "forecast": [0, 3]}})", member("r", [](const JsonValue& v) { v.As<Record>(); }),
         "f.json: 'r.forecast[1]': expected a whole number from 0 to 2, got 3"},
        {R"({"r": {"count": true}})", member("r", [](const JsonValue& v) { v.As<Record>(); }), "f.json: 'r.count': expected a whole number"},
        {R"({"r": {"cuont": 1}})", member("r", [](const JsonValue& v) { v.As<Record>(); }), "f.json: 'r.cuont': unknown key"},
        {R"({"r": []})", member("r", [](const JsonValue& v) { v.As<Record>(); }), "f.json: 'r': expected an object, got []"},
        {R"([1])", [](const JsonValue& v) { v.As<Record>(); }, "f.json: expected an object, got [1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json json = Json::parse(c.text);
        JsonValue root(json, "f.json");
        std::string error = ErrorOf([&] { c.read(root); });
        // rfind with position 0 can match only at the start, so wording after the expected prefix
        // may change freely.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

TEST(JsonValue, GoodValuesReadAsWritten) {
    Json json = Json::parse(R"({"count": 4, "forecast": [2, 0]})");
    Record r = JsonValue(json, "f.json").As<Record>();
    EXPECT_EQ(r.count, 4);
    // The numbers are enumerator values, not positions: 2 reads as Snow and 0 as Sun, in file
    // order.
    EXPECT_EQ(r.forecast, (std::vector<Weather>{Weather::Snow, Weather::Sun}));
}

TEST(JsonValue, SavesTolerateUnknownKeysButNotWrongTypes) {
    Json newer = Json::parse(R"({"count": 4, "addedLater": {"x": 1}})");
    EXPECT_EQ(JsonValue(newer, "save.json", ReadRules::Save()).As<Record>().count, 4);
    // The same text fails under the asset rules, so the rules passed in, not the reader, decide
    // about "addedLater".
    EXPECT_NE(ErrorOf([&] { JsonValue(newer, "asset.json", ReadRules::Asset()).As<Record>(); }), "");

    Json wrong = Json::parse(R"({"count": "4", "addedLater": 1})");
    std::string error = ErrorOf([&] { JsonValue(wrong, "save.json", ReadRules::Save()).As<Record>(); });
    EXPECT_EQ(error.rfind("save.json: 'count': expected a whole number", 0), 0u) << error;
}

TEST(JsonValue, QuotedValuesAndKeysAreShortAndHaveNoControlCharacters) {
    Json json = Json::object();
    // Built in code so that the key holds real control characters and the value is far longer than
    // a message may quote.
    json["bad\nkey\x01"] = std::string(500, 'x') + "\n\t";
    json["n"] = std::string("line\none\x02");
    std::string unknown = ErrorOf([&] {
        JsonObject o{JsonValue(json, "f.json")};
        // Only "n" is asked for, which leaves the key with the control characters for Finish to
        // report.
        o.Find("n");
        o.Finish();
    });
    std::string wrongType = ErrorOf([&] { JsonValue(json, "f.json").Find("n")->As<int>(); });
    for (const std::string& error : {unknown, wrongType}) {
        ASSERT_NE(error, "");
        EXPECT_LT(error.size(), 200u) << error;
        // The cast matters where char is signed: a UTF-8 byte of 0x80 or more would be negative
        // and wrongly count as below 0x20.
        for (char c : error) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << error;
    }
    EXPECT_NE(unknown.find("'bad\\nkey\\u0001': unknown key"), std::string::npos) << unknown;
    EXPECT_NE(wrongType.find("\"line\\none\\u0002\""), std::string::npos) << wrongType;
    std::string longValue = Excerpt(json["bad\nkey\x01"]);
    // The 60 characters include the closing dots.
    EXPECT_LE(longValue.size(), 60u);
    EXPECT_EQ(longValue.substr(longValue.size() - 3), "...");
}

TEST(JsonValue, AMissingRequiredMemberNamesTheObject) {
    Json json = Json::parse(R"({"call": {"target": "a"}})");
    std::string error = ErrorOf([&] {
        JsonObject call(*JsonValue(json, "f.json").Find("call"));
        call.Require("method");
    });
    // The path names the object that lacks the member, 'call', since the member has no place in
    // the file to point to.
    EXPECT_EQ(error, "f.json: 'call': needs \"method\"");
}
