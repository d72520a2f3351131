// The baked sounds are balanced by how loud they sound, not by their peaks: wins stand out,
// the clicks of betting and holding stay soft, and the music sits well under the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BakedResources.h"
#include "tools/baker/Loudness.h"

namespace {

// Samples of a 16-bit mono WAV file as the baker writes it (empty when it is not one).
std::vector<float> readWav(const std::string& file, int& rate) {
    std::ifstream in(BakedResources::dir() + "/" + file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 36, "data", 4) != 0)
        return out;
    uint32_t r = 0;
    std::memcpy(&r, bytes.data() + 24, 4);
    rate = int(r);
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        int16_t v = 0;
        std::memcpy(&v, bytes.data() + i, 2);
        out.push_back(float(v) / 32767.0f);
    }
    return out;
}

double momentary(const std::string& key) {
    int rate = 0;
    const std::vector<float> s = readWav(key + ".wav", rate);
    EXPECT_FALSE(s.empty()) << key;
    return s.empty() ? -120 : loudness::momentaryMax(s, rate);
}

TEST(SoundLoudness, WinsAreLoudestClicksSoftestAndTheMusicWellUnder) {
    const std::vector<std::string> soft = {"music_click",   "music_bet",     "music_hold_do", "music_hold_re",
                                           "music_hold_mi", "music_hold_fa", "music_hold_so"};
    const std::vector<std::string> middle = {"music_deal", "music_lose1", "music_lose2", "music_lose3", "music_lose4"};
    double loudestSoft = -120, softestMiddle = 0, loudestMiddle = -120;
    for (const auto& k : soft) loudestSoft = std::max(loudestSoft, momentary(k));
    for (const auto& k : middle) {
        softestMiddle = std::min(softestMiddle, momentary(k));
        loudestMiddle = std::max(loudestMiddle, momentary(k));
    }
    const double win = momentary("music_win"), royal = momentary("music_royalflush"),
                 jackpot = momentary("music_jackpot");
    EXPECT_LE(loudestSoft, softestMiddle);
    EXPECT_GT(win, loudestMiddle + 3) << "a win stands out of the table's other sounds";
    EXPECT_GT(royal, win);
    EXPECT_GE(jackpot, royal);

    // The music over its whole loop against the effects' middle level (the deal).
    int rate = 0;
    const std::vector<float> music = readWav("music_background.wav", rate);
    ASSERT_FALSE(music.empty());
    const double under = momentary("music_deal") - loudness::integrated(music, rate);
    EXPECT_NEAR(under, 12, 1.5);
}

TEST(SoundLoudness, MeasureFollowsLoudnessNotPeaks) {
    // A short click at full scale sounds softer than a longer tone at half scale.
    const int rate = 22050;
    std::vector<float> click(size_t(rate * 0.02), 0.f), tone(size_t(rate * 0.5), 0.f);
    for (size_t i = 0; i < click.size(); ++i) click[i] = (i % 20 < 10) ? 1.f : -1.f;
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * float(std::sin(2 * 3.14159265 * 660 * double(i) / rate));
    EXPECT_GT(loudness::peak(click), loudness::peak(tone));
    EXPECT_LT(loudness::momentaryMax(click, rate), loudness::momentaryMax(tone, rate));
    // doubling the level adds 6 dB
    std::vector<float> louder = tone;
    for (float& v : louder) v *= 2;
    EXPECT_NEAR(loudness::momentaryMax(louder, rate) - loudness::momentaryMax(tone, rate), 6.02, 0.05);
    EXPECT_EQ(loudness::momentaryMax(std::vector<float>(100, 0.f), rate), -120);
}

}  // namespace
