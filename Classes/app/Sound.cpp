/*
 * Maps each sound to a resource key, resolves the key to a file name and passes that to the shared
 * audio engine. Construction preloads everything; after that the music methods drive the one
 * background track and keep m_isPlaying in step, while all effect methods funnel through
 * playEffectKey, where the effects switch is tested.
 */
#include "Classes/app/Sound.h"

#include "Classes/app/ResourceManager.h"
#include "engine/audio/AudioEngine.h"

const char* const Sound::kMusicKey = "music_background";

// The constructor preloads from this table, but the play methods spell out their own keys. A new
// effect therefore needs an entry here, a larger array size in both declarations and a method
// using the same key.
const char* const Sound::kEffectKeys[15] = {"music_click",   "music_bet",     "music_deal",      "music_hold_do",
                                            "music_hold_fa", "music_hold_mi", "music_hold_re",   "music_hold_so",
                                            "music_lose1",   "music_lose2",   "music_lose3",     "music_lose4",
                                            "music_win",     "music_jackpot", "music_royalflush"};

namespace {
std::string fileFor(const char* key) { return ResourceManager::defaultResourceManager()->getResourceName(key); }
}  // namespace

Sound* Sound::create() {
    Sound* sound = new Sound();
    sound->autorelease();
    return sound;
}

// Resolving the names creates the resource manager if nothing has used it yet, so its property
// lists must be reachable by now.
Sound::Sound() {
    m_isPlaying = false;
    kv::AudioEngine& audio = kv::AudioEngine::shared();
    audio.setBackgroundMusicVolume(1.0f);
    audio.preloadBackgroundMusic(fileFor(kMusicKey));
    for (const char* key : kEffectKeys) audio.preloadEffect(fileFor(key));
}

void Sound::playSoundBackground() {
    kv::AudioEngine& audio = kv::AudioEngine::shared();
    audio.playBackgroundMusic(fileFor(kMusicKey), true);
    audio.setBackgroundMusicVolume(1.0f);
    // Records the request made here, not the engine's state: a track that ends or fails by itself
    // does not clear it.
    m_isPlaying = true;
}

void Sound::pauseSoundBackground() {
    kv::AudioEngine::shared().pauseBackgroundMusic();
    m_isPlaying = false;
}

void Sound::stopSoundBackground() {
    kv::AudioEngine::shared().stopBackgroundMusic(true);
    m_isPlaying = false;
}

unsigned Sound::playEffectKey(const char* key) {
    // Tested on each play, so switching effects off leaves the music and effects already started
    // alone.
    if (!m_effectsOn) return 0;
    return kv::AudioEngine::shared().playEffect(fileFor(key), false, 1.0f, 0.0f, 1.0f);
}

unsigned Sound::playClickSound() { return playEffectKey("music_click"); }
unsigned Sound::playBetSound() { return playEffectKey("music_bet"); }
unsigned Sound::playDealSound() { return playEffectKey("music_deal"); }
unsigned Sound::playHoldDoSound() { return playEffectKey("music_hold_do"); }
unsigned Sound::playHoldReSound() { return playEffectKey("music_hold_re"); }
unsigned Sound::playHoldMiSound() { return playEffectKey("music_hold_mi"); }
unsigned Sound::playHoldFaSound() { return playEffectKey("music_hold_fa"); }
unsigned Sound::playHoldSoSound() { return playEffectKey("music_hold_so"); }
unsigned Sound::playLose1Sound() { return playEffectKey("music_lose1"); }
unsigned Sound::playLose2Sound() { return playEffectKey("music_lose2"); }
unsigned Sound::playLose3Sound() { return playEffectKey("music_lose3"); }
unsigned Sound::playLose4Sound() { return playEffectKey("music_lose4"); }
unsigned Sound::playWinSound() { return playEffectKey("music_win"); }
unsigned Sound::playJackpotSound() { return playEffectKey("music_jackpot"); }
unsigned Sound::playRoyalflushSound() { return playEffectKey("music_royalflush"); }
