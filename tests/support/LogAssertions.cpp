/*
 * Looks through the entries of a capturing log sink and reports the outcome as a gtest
 * AssertionResult, leaving the caller to decide whether a miss fails the test. Both checks end a
 * failure message with the whole capture, rendered by Describe.
 */
#include "support/LogAssertions.h"

namespace TestSupport {

::testing::AssertionResult HasLine(const Engine::CapturingLogSink& log, Engine::LogLevel level,
                                   std::string_view text) {
    if (log.Contains(level, text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no " << Engine::ToString(level) << " line contains \"" << text << "\"; captured:\n"
           << Describe(log);
}

::testing::AssertionResult HasNoLine(const Engine::CapturingLogSink& log, Engine::LogLevel level) {
    if (log.Count(level) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << log.Count(level) << " " << Engine::ToString(level) << " line(s); captured:\n"
           << Describe(log);
}

std::string Describe(const Engine::CapturingLogSink& log) {
    // An empty capture gets a row of its own, so that a failure message still has something after
    // "captured:".
    if (log.Entries().empty()) return "  (nothing)\n";
    std::string text;
    for (const auto& entry : log.Entries())
        text += std::string("  [") + Engine::ToString(entry.level) + "] " + entry.message + "\n";
    return text;
}

} // namespace TestSupport
