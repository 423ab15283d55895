/*
 * Turns WAV bytes into float samples and keeps one vector per effect. Load passes each file's
 * bytes to Decode, which finds the RIFF chunks and accepts a single format; on failure that
 * effect's vector is left alone. Samples and ToPlay read those vectors, which are empty until Load
 * has run.
 */
#include "SoundBank.h"

#include <engine/content/Files.h>
#include <engine/core/Log.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace App {

namespace {

// Little-endian: the bytes 80 BB 00 00 give 0xBB80, 48000. Without the unsigned cast, bytes from
// 0x80 up could sign-extend over the higher bits. The caller keeps at + 4 within the bytes.
uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

struct Chunk {
    size_t body = 0;
    size_t size = 0;
};

// The chunk of this id after the RIFF header, kept inside the bytes.
std::optional<Chunk> Find(const std::string& b, const char* id) {
    for (size_t at = 12; at + 8 <= b.size();) {
        const size_t size = U32(b, at + 4);
        // The loop condition keeps this subtraction from wrapping below zero.
        if (size > b.size() - at - 8) return std::nullopt;
        if (std::memcmp(b.data() + at, id, 4) == 0) return Chunk{at + 8, size};
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<float>> SoundBank::Decode(const std::string& b, std::string& whyNot) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        whyNot = "not a WAV file";
        return std::nullopt;
    }
    const std::optional<Chunk> format = Find(b, "fmt ");
    const std::optional<Chunk> data = Find(b, "data");
    if (!format || format->size < 16 || !data) {
        whyNot = "no format or no data in it";
        return std::nullopt;
    }
    const size_t f = format->body;
    // In the format chunk, offset 0 holds the encoding (1 is PCM), 2 the channels, 4 the rate and
    // 14 the bits per sample; the minimum size of 16 covers them.
    if (U16(b, f) != 1 || U16(b, f + 2) != 1 || U32(b, f + 4) != kRate || U16(b, f + 14) != 16) {
        whyNot = "not 48 kHz mono 16-bit PCM";
        return std::nullopt;
    }
    std::vector<float> samples(data->size / 2);
    // The int16_t cast restores the sign: 0x8000 becomes -32768, then -1.0. An odd last byte is
    // dropped.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<int16_t>(U16(b, data->body + 2 * i))) / 32768.f;
    return samples;
}

void SoundBank::Load(const std::filesystem::path& contentRoot) {
    for (size_t i = 0; i < kEffects; ++i) {
        // Needs the enumerators to run from 0 without gaps; a new one needs kEffects raised, or
        // Samples throws for it.
        const auto effect = static_cast<SoundEffect>(i);
        const std::filesystem::path file = contentRoot / "sounds" / (std::string(FileStem(effect)) + ".wav");
        Engine::FileReadResult r = Engine::TryReadTextFile(file, Engine::FileKind::Sound);
        std::string whyNot = r.status == Engine::FileReadResult::Status::Missing ? "missing" : r.reason;
        std::optional<std::vector<float>> samples;
        if (r.status == Engine::FileReadResult::Status::Read) samples = Decode(r.text, whyNot);
        if (samples)
            _samples[i] = std::move(*samples);
        else
            Engine::Log::Warning("Sound " + file.string() + ": " + whyNot + "; it stays silent");
    }
}

const std::vector<float>& SoundBank::Samples(SoundEffect effect) const {
    return _samples.at(static_cast<size_t>(effect));
}

std::vector<float> SoundBank::ToPlay(SoundEffect effect, float volume, bool muted) const {
    // Written as a negation so that a NaN volume is silent too.
    if (muted || !(volume > 0.f)) return {};
    std::vector<float> out = Samples(effect);
    const float v = std::min(volume, 1.f);
    for (float& s : out)
        s *= v;
    return out;
}

} // namespace App
