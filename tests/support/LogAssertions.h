#pragma once
// Assertions on captured log lines that print every captured line when they fail, so that a
// failure says what was logged instead.
#include <engine/core/Log.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace TestSupport {

// A line of this level that contains `text`.
::testing::AssertionResult HasLine(const Engine::CapturingLogSink& log, Engine::LogLevel level,
                                   std::string_view text);
// No line of this level at all.
::testing::AssertionResult HasNoLine(const Engine::CapturingLogSink& log, Engine::LogLevel level);
// Every captured line as "[level] message", one a row.
std::string Describe(const Engine::CapturingLogSink& log);

} // namespace TestSupport
