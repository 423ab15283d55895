#pragma once
// The two ways the engine and the game handle an exception that is not theirs to fix: log it as
// one error line and go on, or throw it on with context in front.
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <type_traits>

namespace Engine {

namespace detail {
// A description is a string or, where building it costs (every frame's hooks), a function making one.
template <class W> std::string Describe(W&& where) {
    if constexpr (std::is_invocable_v<W>)
        return std::string(where());
    else
        return std::string(where);
}
} // namespace detail

// Runs fn; an exception from it becomes the error line "<where>: <what>". False when fn threw.
template <class W, class F> bool LogExceptions(W&& where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(detail::Describe(where) + ": " + e.what());
    } catch (...) {
        Log::Error(detail::Describe(where) + ": unknown exception");
    }
    return false;
}

// Runs fn; a ContentException from it is thrown again as "<context>: <what>", so that an error in
// a file read on behalf of another names both.
template <class W, class F> decltype(auto) WithContext(W&& context, F&& fn) {
    try {
        return fn();
    } catch (const ContentException& e) {
        throw ContentException(detail::Describe(context) + ": " + e.what());
    }
}

} // namespace Engine
