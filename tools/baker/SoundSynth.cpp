/*
 * Builds the sounds as mono float buffers and writes them out as WAV files. The tone functions add
 * their samples into a buffer that `buffer` has sized and zeroed, so voices mix by summing. A
 * finished mix goes through `finish`, which scales it to a known peak, and then through `level`,
 * which moves it to its loudness target. `writeAll` does this for the effects, takes the loop from
 * `music`, and only then prints the levels, writes the files and registers their keys.
 */
#include "tools/baker/SoundSynth.h"

#include "tools/baker/Catalog.h"
#include "tools/baker/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int R = SoundSynth::kRate;

double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A linear congruential generator whose 32-bit state wraps on overflow. The fixed seed makes a
// bake repeat the same samples, and every new `Noise` starts the same sequence again.
struct Noise {
    uint32_t s = 0x1234567u;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1u << 24) * 2 - 1;
    }
};

// Adds a struck, bell-like tone (two-operator FM with an exponential decay) at time t0 (s).
void bell(std::vector<float>& b, double t0, double freq, double dur, double gain, double ratio = 3.5,
          double index = 2.0, bool wrap = false) {
    int start = int(t0 * R), n = int(dur * R);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / R;
        // The decay is scaled by `dur`, so a note of any length ends at exp(-5.5), about 0.4 % of
        // its start. The attack ramps up over 2.5 ms to avoid a click.
        double env = std::exp(-t * 5.5 / dur) * std::min(1.0, t * 400);
        double mod = index * std::exp(-t * 8 / dur) * std::sin(2 * kPi * freq * ratio * t);
        double v = gain * env * std::sin(2 * kPi * freq * t + mod);
        size_t k = size_t(start + i);
        // With `wrap` a tail past the end folds onto the start, as a seamless loop needs; without
        // it the check below drops those samples.
        if (wrap) k %= b.size();
        if (k < b.size()) b[k] += float(v);
    }
}

// A mellow keyboard tone (sine with a soft second harmonic, slow tremolo).
void keys(std::vector<float>& b, double t0, double freq, double dur, double gain, bool wrap) {
    int start = int(t0 * R), n = int((dur + 0.4) * R);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / R;
        // After `dur` the release starts from the level the sustain had reached, so the curve has
        // no jump. The extra 0.4 s in `n` lets it fall to exp(-3.6), about 3 % of that level.
        double env =
            std::min(1.0, t * 60) * (t < dur ? std::exp(-t * 1.2) : std::exp(-dur * 1.2) * std::exp(-(t - dur) * 9));
        double trem = 1 + 0.12 * std::sin(2 * kPi * 4.5 * t);
        double v = gain * env * trem * (std::sin(2 * kPi * freq * t) + 0.22 * std::sin(4 * kPi * freq * t));
        size_t k = size_t(start + i);
        if (wrap) k %= b.size();
        if (k < b.size()) b[k] += float(v);
    }
}

// A round plucked bass note.
void bass(std::vector<float>& b, double t0, double freq, double dur, double gain, bool wrap) {
    int start = int(t0 * R), n = int(dur * R);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / R;
        double env = std::min(1.0, t * 200) * std::exp(-t * 3.2) * std::min(1.0, (dur - t) * 40);
        double v = gain * env * (std::sin(2 * kPi * freq * t) + 0.3 * std::sin(4 * kPi * freq * t) * std::exp(-t * 8));
        size_t k = size_t(start + i);
        if (wrap) k %= b.size();
        if (k < b.size()) b[k] += float(v);
    }
}

// Filtered noise burst (brush, swish, click); `bright` 0 … 1 sets the filter.
void noise(std::vector<float>& b, Noise& nz, double t0, double dur, double gain, double bright, bool wrap,
           double decay = 30) {
    int start = int(t0 * R), n = int(dur * R);
    double lp = 0, hp = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / R;
        double x = nz.next();
        // One-pole low-pass: at `bright` 1 the noise passes unchanged, and smaller values smooth
        // it more. `hp` then follows the result slowly and is subtracted from it, which takes out
        // the low rumble.
        lp += (x - lp) * bright;
        double hpo = lp - hp;
        hp += (lp - hp) * 0.05;
        double env = std::min(1.0, t * 800) * std::exp(-t * decay);
        size_t k = size_t(start + i);
        if (wrap) k %= b.size();
        if (k < b.size()) b[k] += float(gain * env * hpo);
    }
}

std::vector<float> buffer(double seconds) { return std::vector<float>(size_t(seconds * R), 0.f); }

// Scales to a peak of `peak` and fades the last few milliseconds.
void finish(std::vector<float>& b, double peak, bool fadeEnds = true) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : b) v = float(v * peak / m);
    if (fadeEnds) {
        // R / 100 is 220 samples, about 10 ms, or the whole buffer if that is shorter. The loop
        // runs back from the last sample, which is multiplied by 0.
        size_t f = std::min<size_t>(b.size(), R / 100);
        for (size_t i = 0; i < f; ++i) b[b.size() - 1 - i] *= float(i) / f;
    }
}

// Brings a sound to `target` loudness (momentary maximum for an effect, the whole loop for the
// music); a soft limiter keeps loud ones from clipping, and the level is measured again after it.
void level(std::vector<float>& b, double target, bool loop) {
    // A gap of 6 dB gives a gain of about 2. The limiter lowers the loudness again, so the next
    // pass measures what is left; six passes bound the work when a target cannot be reached within
    // 0.05.
    for (int pass = 0; pass < 6; ++pass) {
        double now = loop ? loudness::integrated(b, R) : loudness::momentaryMax(b, R);
        if (std::fabs(now - target) < 0.05) break;
        float gain = float(std::pow(10.0, (target - now) / 20));
        for (float& v : b) v *= gain;
        if (loudness::peak(b) > 0.95)
            for (float& v : b) v = float(0.95 * std::tanh(v / 0.95));
    }
}

// Loudness targets: wins and the jackpot stand out, the frequent clicks of betting and holding
// stay soft, and the music sits about 12 dB under the effects' middle level.
constexpr double kClickLoudness = -25, kBetLoudness = -24, kHoldLoudness = -24, kDealLoudness = -22;
// The four lose sounds, the win, the royal flush and the jackpot are the seven levels above the
// deal's -22; the click, the bet and the five holds are the seven below. That makes -22 the median
// and puts the music at -34.
constexpr double kLoseLoudness = -21, kWinLoudness = -14, kRoyalLoudness = -12, kJackpotLoudness = -11;
// the middle of the fifteen effects' levels is the deal's
constexpr double kEffectsMiddle = kDealLoudness, kMusicLoudness = kEffectsMiddle - 12;

std::vector<float> music() {
    // an easy lounge loop: 8 bars of 4 beats at 100 bpm, Cmaj7 Am7 Dm7 G7 twice
    const double beat = 0.6;
    // 32 beats of 0.6 s give 19.2 s. Notes are added with `wrap`, so the last melody note, which
    // starts near 18.4 s and lasts 1.1 s, rings on for about 0.3 s at the start of the loop.
    auto b = buffer(8 * 4 * beat);
    Noise nz;
    const int chords[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65}};
    const int roots[4] = {36, 33, 38, 31};
    for (int bar = 0; bar < 8; ++bar) {
        double t = bar * 4 * beat;
        const int* ch = chords[bar % 4];
        // comping on beats 1 and the "and" of 2
        for (double off : {0.0, 1.5 * beat}) {
            for (int k = 0; k < 4; ++k)
                keys(b, t + off + k * 0.012, midi(ch[k]), beat * (off == 0 ? 1.3 : 1.0), 0.09, true);
        }
        // walking bass
        int r = roots[bar % 4];
        // Root, fifth, octave and minor seventh, except in every fourth bar: there 31 + 6 = 37
        // leads down a semitone to the 36 that opens the next bar.
        int walk[4] = {r, r + 7, r + 12, r + ((bar % 4 == 3) ? 6 : 10)};
        for (int k = 0; k < 4; ++k) bass(b, t + k * beat, midi(walk[k]), beat * 0.95, 0.32, true);
        // brushed hats with a swing
        for (int k = 0; k < 4; ++k) {
            noise(b, nz, t + k * beat, 0.09, 0.05, 0.9, true, 45);
            noise(b, nz, t + k * beat + beat * 0.66, 0.05, 0.03, 0.9, true, 60);
        }
        // a small melody on the second half of the loop
        if (bar >= 4) {
            const int mel[4][3] = {{76, 74, 72}, {72, 71, 69}, {74, 77, 76}, {74, 71, 67}};
            for (int k = 0; k < 3; ++k) bell(b, t + k * beat * 1.33, midi(mel[bar % 4][k]), 1.1, 0.07, 1.0, 0.8, true);
        }
    }
    // No fade here: the last sample must run straight into the first when the loop repeats.
    finish(b, 0.55, false);
    level(b, kMusicLoudness, true);
    return b;
}
}  // namespace

bool SoundSynth::writeWav(const std::string& path, const std::vector<float>& s) {
    std::ofstream out(path, std::ios::binary);
    // Writes raw host-order bytes, which match the little-endian WAV format only on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    // A RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : s) {
        int x = int(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
        u16(uint16_t(int16_t(x)));
    }
    // Stream errors stick, so this one test covers a failed open as well as a failed write.
    if (!out) {
        std::fprintf(stderr, "[baker] cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool SoundSynth::writeAll(const std::string& dir) {
    struct Sound {
        const char* key;
        std::vector<float> samples;
    };
    std::vector<Sound> sounds;
    Noise nz;
    {
        auto b = buffer(0.06);
        noise(b, nz, 0, 0.03, 0.8, 0.7, false, 160);
        bell(b, 0, 1800, 0.05, 0.4, 1.0, 0.3);
        finish(b, 0.6);
        level(b, kClickLoudness, false);
        sounds.push_back({"music_click", b});
    }
    {
        auto b = buffer(0.45);
        bell(b, 0, 1568, 0.35, 0.6, 2.76, 1.6);
        bell(b, 0.07, 2093, 0.35, 0.5, 2.76, 1.6);
        finish(b, 0.7);
        level(b, kBetLoudness, false);
        sounds.push_back({"music_bet", b});
    }
    {
        auto b = buffer(0.16);
        noise(b, nz, 0, 0.15, 1.0, 0.35, false, 22);
        noise(b, nz, 0.01, 0.05, 0.6, 0.9, false, 70);
        finish(b, 0.55);
        level(b, kDealLoudness, false);
        sounds.push_back({"music_deal", b});
    }
    const char* holdKeys[5] = {"music_hold_do", "music_hold_re", "music_hold_mi", "music_hold_fa", "music_hold_so"};
    const int holdNotes[5] = {72, 74, 76, 77, 79};  // do re mi fa so from C5
    for (int i = 0; i < 5; ++i) {
        auto b = buffer(0.4);
        bell(b, 0, midi(holdNotes[i]), 0.38, 0.8, 4.0, 0.9);  // marimba-like
        finish(b, 0.7);
        level(b, kHoldLoudness, false);
        sounds.push_back({holdKeys[i], b});
    }
    const int lose[4][3] = {{67, 64, 0}, {64, 60, 0}, {62, 58, 55}, {60, 59, 0}};
    for (int i = 0; i < 4; ++i) {
        auto b = buffer(0.9);
        // A 0 ends the row early, so only the third phrase plays three notes. Its last one would
        // end at 0.36 + 0.7 = 1.06 s; the 0.9 s buffer cuts it and `finish` fades the cut.
        for (int k = 0; k < 3 && lose[i][k]; ++k) keys(b, k * 0.18, midi(lose[i][k]), 0.3, 0.3, false);
        finish(b, 0.45);
        level(b, kLoseLoudness, false);
        sounds.push_back({i == 0 ? "music_lose1" : i == 1 ? "music_lose2" : i == 2 ? "music_lose3" : "music_lose4", b});
    }
    {
        auto b = buffer(1.1);
        const int arp[5] = {72, 76, 79, 84, 88};
        for (int k = 0; k < 5; ++k) bell(b, k * 0.09, midi(arp[k]), 0.6, 0.5, 3.0, 1.2);
        finish(b, 0.75);
        level(b, kWinLoudness, false);
        sounds.push_back({"music_win", b});
    }
    {
        auto b = buffer(2.0);
        const int fan[8] = {67, 72, 76, 79, 76, 79, 84, 88};
        for (int k = 0; k < 8; ++k) bell(b, k * 0.12, midi(fan[k]), 0.8, 0.45, 2.0, 1.5);
        for (int n : {72, 76, 79, 84}) keys(b, 0.96, midi(n), 0.8, 0.18, false);
        finish(b, 0.8);
        level(b, kRoyalLoudness, false);
        sounds.push_back({"music_royalflush", b});
    }
    {
        auto b = buffer(3.2);
        const int fan[12] = {60, 64, 67, 72, 64, 67, 72, 76, 67, 72, 76, 84};
        for (int k = 0; k < 12; ++k) bell(b, k * 0.1, midi(fan[k]), 0.7, 0.4, 2.0, 1.4);
        for (int n : {60, 67, 72, 76, 79}) keys(b, 1.2, midi(n), 1.4, 0.14, false);
        Noise coin;
        for (int k = 0; k < 28; ++k) {  // a shower of coins
            // Two draws per coin: the first shifts its start by up to 20 ms either way, the second
            // picks a pitch between 2000 and 2900 Hz.
            double t = 1.2 + k * 0.065 + 0.02 * coin.next();
            bell(b, t, 2000 + 900 * (0.5 + 0.5 * coin.next()), 0.25, 0.12, 2.76, 1.8);
        }
        finish(b, 0.8);
        level(b, kJackpotLoudness, false);
        sounds.push_back({"music_jackpot", b});
    }
    sounds.push_back({"music_background", music()});

    bool ok = true;
    std::printf("[baker] loudness (LUFS-like; effects: loudest 400 ms, music: whole loop):");
    for (auto& s : sounds) {
        bool loop = std::string(s.key) == "music_background";
        std::printf(" %s %.1f", s.key + 6,
                    loop ? loudness::integrated(s.samples, R) : loudness::momentaryMax(s.samples, R));
    }
    std::printf("\n");
    for (auto& s : sounds) {
        std::string file = std::string(s.key) + ".wav";
        // A failed file does not stop the others; its key is still registered and the result turns
        // false.
        if (!writeWav(dir + "/" + file, s.samples)) ok = false;
        catalog().key(s.key, file, Catalog::Kind::Sound);
        catalog().file(file);
    }
    return ok;
}
