/*
 * Brackets each test with resets of the engine's global state. The constructor remembers the
 * content root before anything can change it, SetUp resets and seeds, and TearDown undoes the rest
 * in reverse.
 */
#include "support/RuntimeFixture.h"

#include <engine/content/Assets.h>
#include <engine/core/Application.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>

#include <iostream>

namespace TestSupport {

RuntimeFixture::RuntimeFixture() : _previousContentRoot(Engine::Assets::ContentRoot()) {
    Engine::Application::Reset();
}

RuntimeFixture::~RuntimeFixture() {
    // UseContent keeps no record of the root it replaces, so the one saved at construction is put
    // back here.
    Engine::Assets::ContentRoot(_previousContentRoot);
    Engine::Application::Reset();
}

void RuntimeFixture::SetUp() {
    Engine::Runtime::Reset();
    Engine::Random::Seed(kSeed);
}

void RuntimeFixture::TearDown() {
    // Objects still see their content and data folders while they are torn down.
    Engine::Runtime::Reset();
    // Its destructor puts back the root that was set when the folder was made.
    _content.reset();
    _dataFolder.reset();
    if (HasFailure() && !Logs().Entries().empty()) std::cout << "Captured log:\n" << Describe(Logs());
}

void RuntimeFixture::UseContent(const std::filesystem::path& root) {
    Engine::Assets::ContentRoot(root);
}

TempContent& RuntimeFixture::Content() {
    // Later calls return the same folder, with the files already written there.
    if (!_content) _content = std::make_unique<TempContent>();
    return *_content;
}

TempDataFolder& RuntimeFixture::DataFolder() {
    if (!_dataFolder) _dataFolder = std::make_unique<TempDataFolder>();
    return *_dataFolder;
}

} // namespace TestSupport
