// --dump-ui after a minute of autoplay on the bundled first level: the balance shown equals the
// summary's, every offer shows its price, and every customer who waits has a ring following it.
#include "HeadlessRunner.h"

#include <fstream>
#include <functional>
#include <map>
#include <set>

using AppTest::HeadlessRunner;

namespace {

// The scene's purchasables by the record that says whether they are on offer: "slot <id>",
// "gate", "cleaner", "joker", "paper"; each with its path from the top-level object.
std::map<std::string, std::string> Purchasables(const Engine::Json& scene) {
    std::map<std::string, std::string> out;
    const std::map<std::string, std::string> records = {
        {"NextLevelArea", "gate"}, {"Cleaner", "cleaner"}, {"Joker", "joker"}, {"Paper", "paper"}};
    // A std::function, because the lambda calls itself and needs a named object to capture by
    // reference.
    std::function<void(const Engine::Json&, const std::string&)> walk = [&](const Engine::Json& o,
                                                                            const std::string& parent) {
        const std::string path =
            parent.empty() ? o["name"].get<std::string>() : parent + "/" + o["name"].get<std::string>();
        for (const auto& c : o.value("components", Engine::Json::array())) {
            const std::string type = c["type"];
            // Slots are known by their SlotData field and not by component type; id 3 gives the
            // key "slot 3". The other purchasables go by type, so a second component of the same
            // type would replace the path of the first.
            if (c.contains("SlotData")) out["slot " + std::to_string(c["SlotData"]["id"].get<int>())] = path;
            if (records.count(type)) out[records.at(type)] = path;
        }
        for (const auto& child : o.value("children", Engine::Json::array()))
            walk(child, path);
    };
    for (const auto& o : scene["objects"])
        walk(o, "");
    return out;
}

// On offer means unlocked and not yet bought; a locked item and a purchased one both count as not
// on offer.
bool OnOffer(const Engine::Json& record) {
    return record["isUnlocked"].get<bool>() && !record["isPurchased"].get<bool>();
}

// The fill of the patience ring that follows each customer. Elements come depth first, so a
// timer's parts are the elements after it whose path continues its own.
std::map<std::string, float> PatienceRings(const Engine::Json& elements) {
    std::map<std::string, float> fills;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Engine::Json& timer = elements[i];
        if (!timer.contains("follows") ||
            timer["name"].get<std::string>().find("Queue Timer") == std::string::npos)
            continue;
        // The slash at the end keeps a sibling whose name merely starts the same, such as "Queue
        // Timer 2" beside "Queue Timer", from counting as a part of this timer.
        const std::string inside = timer["path"].get<std::string>() + "/";
        // rfind from position 0 tests for a prefix. The scan stops at the first path outside the
        // timer, which is enough because depth-first order keeps a timer's parts together.
        for (size_t j = i + 1;
             j < elements.size() && elements[j]["path"].get<std::string>().rfind(inside, 0) == 0; ++j)
            if (elements[j]["name"] == "Ring") fills[timer["follows"]] = elements[j]["fill"].get<float>();
    }
    return fills;
}

// The customers whose animator is in a waiting state.
std::set<std::string> Waiting(const Engine::Json& dump) {
    std::set<std::string> waiting;
    for (const auto& a : dump["animators"])
        if (a["state"].get<std::string>().rfind("Wait ", 0) == 0) waiting.insert(a["object"]);
    return waiting;
}

::testing::AssertionResult EveryWaitingCustomerHasARing(const Engine::Json& dump) {
    // Animators and rings are matched by object name. With nobody waiting this succeeds, so a test
    // that needs waiting customers has to check for them itself.
    const auto rings = PatienceRings(dump["elements"]);
    for (const std::string& customer : Waiting(dump)) {
        auto it = rings.find(customer);
        if (it == rings.end())
            return ::testing::AssertionFailure() << customer << " has no patience ring following it";
        if (!(it->second >= 0.f && it->second <= 1.f))
            return ::testing::AssertionFailure() << customer << "'s ring is filled to " << it->second;
    }
    return ::testing::AssertionSuccess();
}

class UiDump : public HeadlessRunner {
protected:
    // A run with --dump-ui into the data folder; the summary, and the dump in `dump`.
    Engine::Json Run(double seconds, bool autoplay) {
        App::RunnerOptions options;
        options.headless = true;
        options.seconds = seconds;
        options.seed = 1;
        options.autoplay = autoplay;
        options.summary = true;
        options.dataDir = _data.Path();
        options.contentDir = CS_CONTENT_DIR;
        options.dumpUi = _data.Path() / "ui.json";
        ::testing::internal::CaptureStdout();
        // Standard output is captured around the run because the summary is printed there and
        // parsed below as one JSON document.
        const int code = App::Run(options, "comfort-station");
        const std::string out = ::testing::internal::GetCapturedStdout();
        // Not an ASSERT, since those can only be used in functions that return void.
        EXPECT_EQ(code, 0);
        dump = ReadJson("ui.json");
        return Engine::Json::parse(out);
    }
    Engine::Json dump;
};

} // namespace

TEST_F(UiDump, AMinuteOfAutoplayShowsTheBalanceThePricesOnOfferAndTheWaitingRings) {
    const Engine::Json summary = Run(60, /*autoplay=*/true);
    ASSERT_EQ(summary["activeScene"], "Level1");
    // No window size is set in the options, so this is the screen size a headless run has by
    // default.
    EXPECT_EQ(dump["screen"], (Engine::Json{{"width", 1080}, {"height", 1920}}));

    std::map<std::string, Engine::Json> byPath;
    for (const auto& e : dump["elements"])
        byPath[e["path"]] = e;
    ASSERT_TRUE(byPath.count("Canvas/Balance"));
    EXPECT_EQ(byPath["Canvas/Balance"]["text"], std::to_string(summary["balance"].get<int>()));
    EXPECT_EQ(byPath["Canvas/Balance"]["kind"], "text");
    EXPECT_EQ(byPath["Canvas/Balance/Coin"]["sprite"], "coin");

    // Every purchasable on offer at exit (by the level save written then) shows its price.
    std::ifstream sceneFile(std::string(CS_CONTENT_DIR) + "/scenes/Level1.scene.json");
    // The scene tells where each purchasable sits and the save tells its state; the shared keys,
    // such as "gate" or "slot 3", join the two.
    const auto purchasables = Purchasables(Engine::Json::parse(sceneFile));
    const Engine::Json save = ReadJson("Level1_save.json");
    std::map<std::string, Engine::Json> records = {{"gate", save["nextLevelAreaData"]},
                                                   {"cleaner", save["cleanerData"]},
                                                   {"joker", save["jokerData"]},
                                                   {"paper", save["paperData"]}};
    for (const auto& slot : save["slotsData"])
        records["slot " + std::to_string(slot["id"].get<int>())] = slot;
    int offers = 0;
    for (const auto& [key, record] : records) {
        // Stops the test on a record with no object in the scene, since the at() below would throw
        // for it.
        ASSERT_TRUE(purchasables.count(key)) << key;
        const std::string indicator = purchasables.at(key) + "/Price Indicator/";
        // The price goes by one of two names, "Price" or "Price Too Dear". If neither is in the
        // dump, the second is chosen and its count of 0 says that no price is shown.
        const std::string shownAs =
            byPath.count(indicator + "Price") ? indicator + "Price" : indicator + "Price Too Dear";
        // Checked both ways: an item on offer must show a price, and one that is locked or bought
        // must not.
        EXPECT_EQ(byPath.count(shownAs) > 0, OnOffer(record)) << key << " at " << purchasables.at(key);
        // A failed expectation above does not end the loop, so a missing price is skipped here;
        // indexing the map with it would insert an empty entry and reading that would throw.
        if (!OnOffer(record) || !byPath.count(shownAs)) continue;
        ++offers;
        EXPECT_GT(byPath[shownAs]["alpha"].get<float>(), 0.f) << key;
        EXPECT_FALSE(byPath[shownAs]["text"].get<std::string>().empty()) << key;
    }
    // Without this the loop could pass with no price ever looked at.
    EXPECT_GT(offers, 0) << "a minute in, something is on offer";
    EXPECT_TRUE(EveryWaitingCustomerHasARing(dump));
}

TEST_F(UiDump, CustomersLeftWaitingHaveRingsThatDrainAsTheyWait) {
    Run(12, /*autoplay=*/false);
    EXPECT_FALSE(Waiting(dump).empty()) << "nobody taps, so customers wait";
    EXPECT_TRUE(EveryWaitingCustomerHasARing(dump));
    // One ring below full is enough, as a customer who has only just begun to wait may still have
    // a full one.
    bool drained = false;
    for (const auto& [customer, fill] : PatienceRings(dump["elements"]))
        drained = drained || fill < 1.f;
    EXPECT_TRUE(drained);
}

TEST_F(UiDump, ADumpThatCannotBeWrittenEndsTheRunWithCodeTwo) {
    App::RunnerOptions options;
    options.headless = true;
    options.seconds = 0.1;
    options.dataDir = _data.Path();
    options.contentDir = CS_CONTENT_DIR;
    // The parent folder does not exist, so the file cannot be opened. The run is started directly
    // because the Run helper expects code 0 and reads the dump back.
    options.dumpUi = _data.Path() / "missing folder" / "ui.json";
    EXPECT_EQ(App::Run(options, "comfort-station"), 2);
}
