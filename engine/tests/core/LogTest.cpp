// The console's lines: text from a file can never forge an entry, hide part of one behind a NUL
// or flood the terminal.
#include <engine/core/Log.h>
#include <gtest/gtest.h>

#include <string>

using namespace Engine;

TEST(Log, AConsoleLineEscapesControlCharactersIndentsContinuationsAndIsCut) {
    struct Case {
        const char* what;
        std::string message;
        std::string line;
    };
    const Case cases[] = {
        {"plain", "Load Level1_save", "[info] Load Level1_save\n"},
        {"a forged entry after a line break", "Level 'x\n[error] forged'",
         "[info] Level 'x\n    [error] forged'\n"},
        {"a carriage return, an escape and a NUL", std::string("a\rb\x1b[2Jc\0d", 10),
         "[info] a\\x0db\\x1b[2Jc\\x00d\n"},
        {"a tab and DEL", "a\tb\x7f", "[info] a\\x09b\\x7f\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsoleLogSink::Line({LogLevel::Info, c.message}), c.line) << c.what;

    const std::string line = ConsoleLogSink::Line({LogLevel::Error, std::string(1 << 20, 'x')});
    EXPECT_LT(line.size(), 5000u);
    EXPECT_NE(line.find("bytes more)"), std::string::npos);
}
