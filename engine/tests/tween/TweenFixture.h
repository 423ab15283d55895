#pragma once
// Float tweens on a plain variable and a journal of callbacks, for the sequence tests.
#include "support/RuntimeFixture.h"

#include <engine/tween/Ease.h>
#include <engine/tween/Tween.h>

#include <functional>
#include <string>
#include <vector>

namespace TweenTesting {

class TweenTest : public TestSupport::RuntimeFixture {
protected:
    Engine::TweenPtr Linear(float& value, float to, float duration) {
        return Engine::TweenTo([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            ->SetEase(Engine::Ease::Linear);
    }
    std::function<void()> Note(const char* what) {
        return [this, what] { events.push_back(what); };
    }
    std::vector<std::string> events;
};

} // namespace TweenTesting
