/*
 * Exercises the shared audio engine in its two modes. With no device open, requests are written to
 * a record that the tests read back; with a device open, sounds go through the mixer and the
 * record stays empty. Since the engine is shared, the fixture returns it to the silent mode with
 * no music and an empty record before each test.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"

using namespace kv;
using Op = AudioRequest::Op;

namespace {

struct SilentPlayer : ::testing::Test {
    AudioEngine& audio = AudioEngine::shared();
    void SetUp() override {
        audio.closeDevice();
        audio.stopBackgroundMusic(true);
        // Clearing comes last because stopping the music is itself a recorded request and would
        // otherwise be entry 0 of the test's record.
        audio.clearRecord();
    }
};

// A short 16-bit mono sine tone, enough for the mixer to load and play.
std::string writeTone(const char* name, double seconds) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    std::string path = std::string(::testing::TempDir()) + std::to_string(getpid()) + "-" + name;
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows this field: 36 header bytes plus two bytes a sample. Half
    // a second is 11025 samples, so the data takes 22050 bytes and this field holds 22086.
    u32(36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, the bytes per second
    // (22050 * 2 = 44100), two bytes per frame and 16 bits per sample. These must agree with the
    // samples written below.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        int16_t s = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        std::fwrite(&s, 2, 1, f);
    }
    std::fclose(f);
    return path;
}

}  // namespace

TEST_F(SilentPlayer, RecordsEveryRequestWithItsParameters) {
    audio.preloadBackgroundMusic("bg.ogg");
    audio.setBackgroundMusicVolume(1.5f);
    audio.playBackgroundMusic("bg.ogg", true);
    unsigned a = audio.playEffect("click.wav");
    unsigned b = audio.playEffect("win.wav", false, 1.f, -0.5f, 0.25f);
    // An empty name gets id 0 and is left out of playedEffects(), yet it still takes a place in
    // the record. It is entry 5, which is why the stop request is found at index 6.
    unsigned none = audio.playEffect("");
    audio.stopEffect(a);

    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"click.wav", "win.wav"}));

    const auto& rec = audio.getRecord();
    ASSERT_EQ(rec.size(), 7u);
    EXPECT_EQ(rec[0].op, Op::PreloadMusic);
    EXPECT_EQ(rec[1].op, Op::MusicVolume);
    EXPECT_FLOAT_EQ(rec[1].volume, 1.f);  // clamped
    EXPECT_EQ(rec[2].op, Op::PlayMusic);
    EXPECT_TRUE(rec[2].loop);
    EXPECT_EQ(rec[4].file, "win.wav");
    EXPECT_FLOAT_EQ(rec[4].pan, -0.5f);
    EXPECT_FLOAT_EQ(rec[4].gain, 0.25f);
    EXPECT_EQ(rec[4].id, b);
    EXPECT_EQ(rec[6].op, Op::StopEffect);
    EXPECT_EQ(rec[6].id, a);

    audio.clearRecord();
    EXPECT_TRUE(audio.getRecord().empty());
    EXPECT_TRUE(audio.playedEffects().empty());
}

TEST_F(SilentPlayer, MusicPausesResumesAndStops) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("bg.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "bg.ogg");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // a stopped track does not come back
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    // The stop is the last entry but one, because the resume after it is recorded too even though
    // it starts nothing.
    EXPECT_TRUE(audio.getRecord()[audio.getRecord().size() - 2].release);
}

TEST_F(SilentPlayer, PlaysThroughTheMixerWhenADeviceOpens) {
    std::string tone = writeTone("kv_tone.wav", 0.5);
    // The final 0 keeps a driver already chosen in the environment; only when none is set does SDL
    // use its dummy driver, which needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!audio.openDevice()) GTEST_SKIP() << "no audio driver on this machine";

    unsigned id = audio.playEffect(tone, false, 1.f, 0.5f, 0.8f);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(audio.playEffect("kv-missing.wav"), 0u);  // unreadable file: nothing plays
    audio.stopEffect(id);
    audio.playBackgroundMusic(tone, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.getRecord().empty());  // a real device keeps no record

    audio.closeDevice();
    EXPECT_FALSE(audio.isDeviceOpen());
    std::remove(tone.c_str());
}

TEST_F(SilentPlayer, KeepsOnlyTheRecentRecord) {
    for (size_t i = 0; i < AudioEngine::kRecordLimit + 10; ++i) audio.playEffect("e" + std::to_string(i));
    const auto& rec = audio.getRecord();
    EXPECT_LE(rec.size(), AudioEngine::kRecordLimit);
    // The bounds leave room for old entries to be dropped in blocks: after ten requests beyond the
    // limit, more than half a record must remain. The newest entry has to survive, and its number
    // is the limit plus 9 because counting starts at 0.
    EXPECT_GT(rec.size(), AudioEngine::kRecordLimit / 2);
    EXPECT_EQ(rec.back().file, "e" + std::to_string(AudioEngine::kRecordLimit + 9));
}
