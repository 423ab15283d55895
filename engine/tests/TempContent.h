#pragma once
// A content folder of its own for one test: files written into a fresh temporary directory that
// becomes the content root, removed again at the end.
#include <engine/render/Animator.h>
#include <engine/content/Assets.h>
#include <engine/render/Material.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        _root = std::filesystem::temp_directory_path() /
                ("cs-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        _previous = Engine::Assets::ContentRoot();
        Engine::Assets::ContentRoot(_root);
    }
    ~TempContent() {
        Engine::Assets::ContentRoot(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
    std::filesystem::path _previous;
};
