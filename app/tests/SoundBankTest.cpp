// The sound effects read from the content as samples: every effect has its short sound, a file
// that is not a 48 kHz mono 16-bit WAV stays silent, and volume and mute shape what is played.
#include "SoundBank.h"
#include "support/RuntimeFixture.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using App::SoundBank;
using App::SoundEffect;

// A WAV of the given format holding these 16-bit samples.
std::string Wave(const std::vector<int16_t>& samples, uint16_t channels = 1, uint32_t rate = 48000) {
    // Little-endian, as WAV fields are: the low byte goes first, so 16 becomes the bytes 16, 0, 0,
    // 0. The conversion to char keeps the low eight bits of each shifted value.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (int16_t s : samples)
        data += u16(static_cast<uint16_t>(s));
    // The fields are format 1 (PCM), channels, rate, bytes per second, bytes per frame and bits
    // per sample. Mono at 48000 gives 96000 bytes per second and 2 per frame, so the derived
    // fields agree with the rate and channels passed in.
    std::string fmt =
        u16(1) + u16(channels) + u32(rate) + u32(rate * 2 * channels) + u16(2 * channels) + u16(16);
    // The samples start at byte 44 of the file. Three of them take 6 bytes, which makes a file of
    // 50, so cutting it at 46 leaves one sample where the data size still promises three.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class SoundBankTest : public TestSupport::RuntimeFixture {};

TEST_F(SoundBankTest, EveryEffectOfTheContentIsAShortSoundThatVolumeAndMuteShape) {
    SoundBank bank;
    bank.Load(CS_CONTENT_DIR);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    for (size_t i = 0; i < SoundBank::kEffects; ++i) {
        const auto& samples = bank.Samples(static_cast<SoundEffect>(i));
        const double seconds = static_cast<double>(samples.size()) / SoundBank::kRate;
        EXPECT_GT(seconds, 0.05) << App::FileStem(static_cast<SoundEffect>(i));
        EXPECT_LT(seconds, 1.0) << App::FileStem(static_cast<SoundEffect>(i));
    }
    const auto& pay = bank.Samples(SoundEffect::Payment);
    // More than 0.05 s at 48 kHz is over 2400 samples, so index 2000 lies inside the sound. The
    // sizes are asserted first because a shorter result would be read past its end.
    const auto half = bank.ToPlay(SoundEffect::Payment, 0.5f, false);
    ASSERT_EQ(half.size(), pay.size());
    EXPECT_FLOAT_EQ(half[2000], pay[2000] * 0.5f);
    // Silence comes back as no samples at all, not as a run of zeros.
    EXPECT_TRUE(bank.ToPlay(SoundEffect::Payment, 0.5f, true).empty());
    EXPECT_TRUE(bank.ToPlay(SoundEffect::Payment, 0.f, false).empty());
}

TEST_F(SoundBankTest, OnlyA48KilohertzMono16BitWaveDecodes) {
    std::string why;
    const auto samples = SoundBank::Decode(Wave({0, 16384, -32768}), why);
    ASSERT_TRUE(samples);
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1. These values are exact in
    // a float, so plain equality works.
    EXPECT_EQ(*samples, (std::vector<float>{0.f, 0.5f, -1.f}));
    const struct {
        std::string bytes;
        std::string why;
    } refused[] = {
        {"not a wave at all", "not a WAV file"},
        {Wave({1, 2}, 2), "not 48 kHz mono 16-bit PCM"},
        {Wave({1, 2}, 1, 44100), "not 48 kHz mono 16-bit PCM"},
        {Wave({1, 2, 3}).substr(0, 46), "no format or no data in it"},
    };
    // The rows share one reason string, so Decode has to replace what the row before left in it.
    for (const auto& r : refused) {
        EXPECT_FALSE(SoundBank::Decode(r.bytes, why)) << r.why;
        EXPECT_EQ(why, r.why);
    }
}

TEST_F(SoundBankTest, AMissingOrBrokenSoundIsAWarningAndStaysSilent) {
    // The RIFF and WAVE marks are in place but no chunk follows, so the file gets past the "not a
    // WAV file" refusal and fails for want of a format and data. No other sound is written here,
    // which is why purchase.wav counts as missing.
    Content().Write("sounds/payment.wav", "RIFF....WAVEjunk");
    SoundBank bank;
    bank.Load(Content().Path());
    EXPECT_TRUE(bank.Samples(SoundEffect::Payment).empty());
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Warning, "payment.wav: no format or no data in it; it stays silent"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "purchase.wav: missing; it stays silent"));
}

} // namespace
