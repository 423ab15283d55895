#pragma once
// Settings records read from the test data's settings files (game/tests/data/settings).
#include "support/RuntimeFixture.h"

namespace SettingsTest {

class SettingsAssets : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        UseContent(CS_TEST_DATA_DIR);
    }
};

} // namespace SettingsTest
