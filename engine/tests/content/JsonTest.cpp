// Parsing one file's text: nesting is limited before any recursion, and a parser error carries
// no raw text from the file.
#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>
#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

std::string ErrorOf(const std::string& text, FileKind kind) {
    try {
        ParseJson(text, "f.json", kind);
    } catch (const ContentException& e) {
        return e.what();
    }
    return "parsed";
}
} // namespace

TEST(Json, NestingBeyondTheKindsLimitIsRefusedBeforeParsing) {
    for (FileKind kind : {FileKind::Save, FileKind::Scene, FileKind::Template, FileKind::Settings}) {
        SCOPED_TRACE(ToString(kind));
        const int limit = LimitsOf(kind).maxDepth;
        EXPECT_NO_THROW(ParseJson(Nested(limit), "f.json", kind));
        EXPECT_EQ(ErrorOf(Nested(limit + 1), kind), "f.json: malformed JSON: nested deeper than " +
                                                        std::to_string(limit) + " levels at byte " +
                                                        std::to_string(limit));
        // Far deeper than any stack: refused as fast, whatever follows.
        EXPECT_NE(ErrorOf(std::string(1'000'000, '['), kind).find("nested deeper"), std::string::npos);
        EXPECT_NE(ErrorOf("{\"a\":" + std::string(100'000, '{'), kind).find("nested deeper"),
                  std::string::npos);
    }
    EXPECT_LT(LimitsOf(FileKind::Save).maxDepth, LimitsOf(FileKind::Scene).maxDepth);
}

TEST(Json, BracketsInsideStringsDoNotCountAsNesting) {
    const std::string text = "{\"a\": \"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}";
    EXPECT_EQ(ParseJson(text, "f.json", FileKind::Save)["a"].get<std::string>().size(), 2001u);
}

TEST(Json, AParseErrorEscapesControlCharactersAndStaysShort) {
    const std::string text = "{\"a\": \"x\n[error] forged line" + std::string(100000, 'y');
    std::string error = ErrorOf(text, FileKind::Save);
    EXPECT_EQ(error.rfind("f.json: malformed JSON: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_LT(error.size(), 400u);
}

TEST(Json, ANumberBeyondADoubleIsMalformedJsonNamingTheFile) {
    // Found by the fuzzers: the parser reports it as an out-of-range error, not a parse error.
    for (const char* text : {"1e400", "[0.8, 0.01e400]", "{\"scale\": -1e999}"})
        for (FileKind kind : {FileKind::Save, FileKind::Template})
            EXPECT_EQ(ErrorOf(text, kind).rfind("f.json: malformed JSON: ", 0), 0u) << text;
}
