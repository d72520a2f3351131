/*
 * Follows the app through leaving and returning, and checks the sound rules that decide whether
 * music comes back. The tests read the engine's audio record, cleared just before the step of
 * interest, along with the director's state and the data files. A playing mark in the game states
 * links the two halves: pausing the music clears it and stopping leaves it set, so a return can
 * tell music cut off by leaving from music silenced on purpose. The last tests cover the effects
 * and the switches that mute them.
 */
#include "AppTestEnv.h"

namespace {

using Op = kv::AudioRequest::Op;

class LifecycleTest : public AppFixture {};

TEST_F(LifecycleTest, BackgroundPausesTheEngineStopsMusicAndSaves) {
    launch();
    // The files left by the launch are removed, so a file found later must have been written on
    // the way to the background.
    for (const std::string& name : dataFiles()) std::filesystem::remove(dir.file(name));
    ASSERT_TRUE(dataFiles().empty());
    kv::AudioEngine::shared().clearRecord();

    app->applicationDidEnterBackground();
    kv::Director* director = kv::Director::getInstance();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_FALSE(dataFiles().empty()) << "going to the background writes the data files";
    const auto& record = kv::AudioEngine::shared().getRecord();
    ASSERT_EQ(record.size(), 2u);
    // Order matters here: the app first stops and releases its track, then the audio engine as a
    // whole is paused.
    EXPECT_EQ(record[0].op, Op::StopMusic);
    EXPECT_TRUE(record[0].release);
    EXPECT_EQ(record[1].op, Op::PauseMusic);
    EXPECT_TRUE(states()->getIsPlayBgMusic()) << "stopping leaves the playing mark";

    app->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(audio(Op::ResumeMusic).size(), 1u);
    // Resuming alone would stay silent, because the track was stopped on leaving, so it has to be
    // played afresh.
    ASSERT_EQ(audio(Op::PlayMusic).size(), 1u);
    EXPECT_EQ(kv::AudioEngine::shared().currentMusic(), "music_background.ogg");
}

TEST_F(LifecycleTest, FocusLossAndReturnLeaveTheAudioPlayersOwnPauseAlone) {
    launch();
    for (const std::string& name : dataFiles()) std::filesystem::remove(dir.file(name));
    kv::AudioEngine::shared().clearRecord();
    kv::Director* director = kv::Director::getInstance();

    app->applicationDidResignActive();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_FALSE(dataFiles().empty()) << "losing focus writes the data files";
    EXPECT_EQ(audio(Op::StopMusic).size(), 1u);
    // Focus loss stops the track but does not pause the engine, so the return below must not
    // resume it either. This is the difference from the background path.
    EXPECT_TRUE(audio(Op::PauseMusic).empty());

    app->applicationDidBecomeActive();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(audio(Op::ResumeMusic).empty());
    EXPECT_EQ(audio(Op::PlayMusic).size(), 1u) << "the music track starts again";
}

TEST_F(LifecycleTest, ForegroundMusicRules) {
    // Each row: sound setting, whether the table paused the music before leaving, and what
    // returning must do.
    struct Case {
        const char* what;
        bool soundOn, pausedAtTable, resumes, restarts;
    } cases[] = {
        {"sound on, music playing", true, false, true, true},
        {"sound on, at the table", true, true, false, false},
        {"sound off", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store()->setBoolForKey("game_states_ismusic", c.soundOn);
        restart();
        // Pausing clears the playing mark, which is what makes this row come back silent although
        // the sound setting is on.
        if (c.pausedAtTable) app->pauseBackgroundSound();
        app->applicationDidEnterBackground();
        // Cleared after leaving, so the counts below hold only what returning did.
        kv::AudioEngine::shared().clearRecord();
        app->applicationWillEnterForeground();
        EXPECT_EQ(audio(Op::ResumeMusic).size(), c.resumes ? 1u : 0u);
        EXPECT_EQ(audio(Op::PlayMusic).size(), c.restarts ? 1u : 0u);
        // Where the music must not restart, the return issues a stop instead, so each row expects
        // either one play or one stop.
        EXPECT_EQ(audio(Op::StopMusic).size(), c.restarts ? 0u : 1u);
        EXPECT_EQ(kv::AudioEngine::shared().isBackgroundMusicPlaying(), c.restarts);
    }
}

TEST_F(LifecycleTest, MusicOperationsKeepThePlayingMark) {
    launch();
    app->pauseBackgroundSound();
    EXPECT_FALSE(states()->getIsPlayBgMusic());
    EXPECT_FALSE(app->getSound()->isPlaySound());
    // The engine is asked directly because isPlaySound is false after a pause and after a stop
    // alike; only a resume tells them apart.
    kv::AudioEngine::shared().resumeBackgroundMusic();
    EXPECT_TRUE(kv::AudioEngine::shared().isBackgroundMusicPlaying()) << "a paused track can continue";

    app->playBackgroundSound();
    EXPECT_TRUE(states()->getIsPlayBgMusic());
    app->stopBackgroundSound();
    EXPECT_TRUE(states()->getIsPlayBgMusic());
    EXPECT_FALSE(app->getSound()->isPlaySound());
    kv::AudioEngine::shared().resumeBackgroundMusic();
    EXPECT_FALSE(kv::AudioEngine::shared().isBackgroundMusicPlaying()) << "a stopped track cannot";
}

TEST_F(LifecycleTest, EffectsPlayTheirMappedFilesOnce) {
    launch();
    Sound* s = app->getSound();
    kv::AudioEngine::shared().clearRecord();
    // The order must match Sound::kEffectKeys, since the loop below compares the play at index i
    // with the key at index i. A new effect has to be added at the same position in both, and the
    // count of 15 raised.
    unsigned (Sound::*plays[])() = {
        &Sound::playClickSound,  &Sound::playBetSound,     &Sound::playDealSound,       &Sound::playHoldDoSound,
        &Sound::playHoldFaSound, &Sound::playHoldMiSound,  &Sound::playHoldReSound,     &Sound::playHoldSoSound,
        &Sound::playLose1Sound,  &Sound::playLose2Sound,   &Sound::playLose3Sound,      &Sound::playLose4Sound,
        &Sound::playWinSound,    &Sound::playJackpotSound, &Sound::playRoyalflushSound,
    };
    for (auto play : plays) EXPECT_NE((s->*play)(), 0u);
    auto played = audio(Op::PlayEffect);
    // Fatal on a mismatch, so a wrong count ends the test before files are compared with the wrong
    // keys.
    ASSERT_EQ(played.size(), 15u);
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].file, std::string(Sound::kEffectKeys[i]) + ".ogg");
        EXPECT_FALSE(played[i].loop);
        EXPECT_FLOAT_EQ(played[i].pitch, 1);
        EXPECT_FLOAT_EQ(played[i].pan, 0);
        EXPECT_FLOAT_EQ(played[i].gain, 1);
    }
}

// Three settings are involved: separate switches for effects and for the music track, and the
// sound setting above both.
TEST_F(LifecycleTest, MusicAndEffectsSwitchesSitUnderTheSoundSetting) {
    launch();
    Sound* sound = app->getSound();
    kv::AudioEngine::shared().clearRecord();

    // The effects switch silences every effect; the music goes on.
    app->setIsEffectsOn(false);
    sound->playClickSound();
    sound->playWinSound();
    EXPECT_TRUE(audio(Op::PlayEffect).empty());
    app->setIsEffectsOn(true);
    sound->playWinSound();
    EXPECT_EQ(audio(Op::PlayEffect).size(), 1u);

    // The music switch keeps the track from starting wherever a screen starts it.
    kv::AudioEngine::shared().clearRecord();
    app->setIsMusicTrackOn(false);
    app->playBackgroundSound();
    EXPECT_TRUE(audio(Op::PlayMusic).empty());
    // Launch had set the mark; it must be off now, or a later return to the foreground would take
    // the music for playing.
    EXPECT_FALSE(states()->getIsPlayBgMusic());
    app->setIsMusicTrackOn(true);
    app->playBackgroundSound();
    EXPECT_EQ(audio(Op::PlayMusic).size(), 1u);

    // The sound setting is the master: switching it off pauses the playing music at once.
    kv::AudioEngine::shared().clearRecord();
    app->setisMusicOn(false);
    EXPECT_EQ(audio(Op::PauseMusic).size(), 1u);
    EXPECT_FALSE(sound->isPlaySound());

    // Both switches are stored and come back at the next launch.
    app->setIsEffectsOn(false);
    restart();
    EXPECT_FALSE(app->getIsEffectsOn());
    // Checked in the sound player as well as in the app, since the player must pick up the stored
    // switch at launch.
    EXPECT_FALSE(app->getSound()->isEffectsOn());
    // The track switch keeps its own value: it was left on, and switching the master off has not
    // changed it.
    EXPECT_TRUE(app->getIsMusicTrackOn());
}

}  // namespace
