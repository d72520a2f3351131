#pragma once
// The game's music and sound effects, played by key through the engine's audio player.
#include "engine/base/Ref.h"

/// Plays the background music and the fifteen effects through the engine's audio player.
/// It decides nothing: callers check GameApp::getisMusicOn() before any effect, and the music
/// is started, paused and stopped only through GameApp's music operations. Files are named by
/// resource key and looked up through ResourceManager on every play. GameApp owns the one
/// instance. Main thread only.
class Sound : public kv::Ref {
public:
    /// A new player (autoreleased) with the music and every effect preloaded.
    static Sound* create();
    /// Preloads the music ("music_background") and the effects, click first, royal flush last.
    Sound();

    /// True after playSoundBackground, false after pause or stop.
    bool isPlaySound() const { return m_isPlaying; }
    /// Starts the music track, looping, at volume 1.0.
    void playSoundBackground();
    /// Pauses the music (a later resume continues the track).
    void pauseSoundBackground();
    /// Stops the music and lets the player release its data (no resume possible).
    void stopSoundBackground();

    // Each effect plays once (pitch 1, pan 0, gain 1) and returns the player's effect id.
    unsigned playClickSound();
    unsigned playBetSound();
    unsigned playDealSound();
    unsigned playHoldDoSound();
    unsigned playHoldReSound();
    unsigned playHoldMiSound();
    unsigned playHoldFaSound();
    unsigned playHoldSoSound();
    unsigned playLose1Sound();
    unsigned playLose2Sound();
    unsigned playLose3Sound();
    unsigned playLose4Sound();
    unsigned playWinSound();
    unsigned playJackpotSound();
    unsigned playRoyalflushSound();

    /// With effects off (the desktop effects switch) every effect plays nothing and returns 0.
    void setEffectsOn(bool on) { m_effectsOn = on; }
    bool isEffectsOn() const { return m_effectsOn; }

    /// Effect keys in preloading order.
    static const char* const kEffectKeys[15];
    /// Resource key of the music track.
    static const char* const kMusicKey;

private:
    unsigned playEffectKey(const char* key);
    bool m_isPlaying = false;
    bool m_effectsOn = true;
};
