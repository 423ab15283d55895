// The game as a player starts it, in a real window (under Xvfb in the test run): a run with
// --screenshot and --dump-ui writes its last frame and its UI, and the "Balance" element shows
// on that frame inside the rectangle the dump gives it.
#include "support/TempFolder.h"

#include <engine/content/Json.h>
#include <frontend/image/Picture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The median of each channel: the colour most of these pixels have.
glm::vec4 Median(std::vector<glm::vec4> pixels) {
    glm::vec4 m(0.f);
    for (int c = 0; c < 4; ++c) {
        std::vector<float> channel;
        for (const glm::vec4& p : pixels) channel.push_back(p[c]);
        std::nth_element(channel.begin(), channel.begin() + static_cast<long>(channel.size() / 2), channel.end());
        m[c] = channel[channel.size() / 2];
    }
    return m;
}

float Distance(const glm::vec4& a, const glm::vec4& b) {
    glm::vec3 d = glm::abs(glm::vec3(a) - glm::vec3(b));
    return std::max({d.x, d.y, d.z});
}

// What shows around the rectangle: a band a few pixels wide just outside it, within the frame.
glm::vec4 Surroundings(const Frontend::Image::Picture& frame, const Rect& r) {
    std::vector<glm::vec4> band;
    const int margin = 4;
    for (int y = r.y - margin; y < r.y + r.h + margin; ++y)
        for (int x = r.x - margin; x < r.x + r.w + margin; ++x) {
            bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            if (inside || x < 0 || y < 0 || x >= frame.size.x || y >= frame.size.y) continue;
            band.push_back(frame.At(x, y));
        }
    return band.empty() ? glm::vec4(0.f) : Median(band);
}

// "#RRGGBBAA" as a colour.
glm::vec4 FromHex(const std::string& hex) {
    unsigned r = 0, g = 0, b = 0, a = 0;
    EXPECT_EQ(std::sscanf(hex.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a), 4) << hex;
    return glm::vec4(r, g, b, a) / 255.f;
}

const Engine::Json* ElementNamed(const Engine::Json& dump, const std::string& name) {
    if (!dump.contains("elements")) return nullptr;
    for (const Engine::Json& e : dump["elements"])
        if (e.value("name", "") == name) return &e;
    return nullptr;
}

} // namespace

TEST(ScreenshotRun, TheBalanceShowsOnTheLastFrameInsideTheRectangleTheUiDumpGivesIt) {
    TestSupport::TempFolder data;
    const std::string command = std::string("'") + CS_GAME + "' --screenshot '" + data.File("shot.png").string() +
                                "' --dump-ui '" + data.File("ui.json").string() + "' --seconds 1 --window-size 540x960" +
                                " --data-dir '" + data.Path().string() + "' > /dev/null 2> '" +
                                data.File("err.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << data.Read("err.txt");

    auto read = Frontend::Image::ReadPng(data.File("shot.png"));
    ASSERT_TRUE(read.picture) << read.reason;
    const Frontend::Image::Picture& frame = *read.picture;
    const Engine::Json dump = Engine::Json::parse(data.Read("ui.json"));
    EXPECT_EQ(dump["screen"]["width"], frame.size.x);
    EXPECT_EQ(dump["screen"]["height"], frame.size.y);

    const Engine::Json* balance = ElementNamed(dump, "Balance");
    ASSERT_NE(balance, nullptr) << "no element named Balance in " << dump.dump();
    const auto& box = (*balance)["rect"];
    Rect r{static_cast<int>(box[0].get<double>()), static_cast<int>(box[1].get<double>()),
           static_cast<int>(box[2].get<double>()), static_cast<int>(box[3].get<double>())};
    ASSERT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= frame.size.x && r.y + r.h <= frame.size.y)
        << "Balance at " << box.dump() << " on a " << frame.size.x << "x" << frame.size.y << " frame";

    // The element is drawn: inside its rectangle a share of the pixels is not of the colour
    // around it, and where the dump gives the element a colour, that colour shows there.
    const glm::vec4 around = Surroundings(frame, r);
    const bool hasColor = balance->contains("color");
    const glm::vec4 own = hasColor ? FromHex((*balance)["color"].get<std::string>()) : glm::vec4(0.f);
    int differing = 0, ownColoured = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const glm::vec4 p = frame.At(x, y);
            differing += Distance(p, around) > 0.1f;
            ownColoured += Distance(p, own) < 0.08f;
        }
    EXPECT_GE(differing, r.w * r.h / 50) << "the Balance rectangle shows what is around it";
    if (hasColor && own.w > 0.9f && Distance(own, around) > 0.1f) {
        EXPECT_GT(ownColoured, 0) << "nothing of the colour " << (*balance)["color"] << " shows in it";
    }
}
