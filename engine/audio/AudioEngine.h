#pragma once
// The engine's audio player: one music track and any number of effects, silent and recorded until a device
// opens.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv {

/// One request made of the audio player, as the silent player records it.
struct AudioRequest {
    enum class Op {
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        MusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        EffectsVolume,
        UnloadEffect
    };
    Op op = Op::PlayEffect;
    std::string file;                          // music or effect file as asked ("" when none)
    bool loop = false;                         // PlayMusic, PlayEffect
    bool release = false;                      // StopMusic: the music data is released
    float pitch = 1.f, pan = 0.f, gain = 1.f;  // PlayEffect
    float volume = 1.f;                        // MusicVolume, EffectsVolume
    unsigned id = 0;                           // PlayEffect (returned id), StopEffect

    AudioRequest() = default;
    explicit AudioRequest(Op o, std::string f = "") : op(o), file(std::move(f)) {}
};

/// The game's simple audio player: one background music track and any number of effects.
///
/// It starts silent: every request is answered (state, effect ids) and recorded, nothing is
/// heard. openDevice() switches to SDL2_mixer output; when no device opens it stays silent.
/// The window backend opens the device, the headless backend and tests never do, so a test
/// can read getRecord() to see which sounds a screen asked for. File names are resolved
/// through the path resolver (FileUtils' search paths by default). Main thread only.
class AudioEngine {
public:
    static AudioEngine& shared();
    ~AudioEngine();

    /// Opens the audio device through SDL2_mixer; false (and silent) when none opens.
    bool openDevice();
    /// Closes the device and frees every loaded sound; the player is silent again.
    void closeDevice();
    /// True while sound goes to a real device.
    bool isDeviceOpen() const;

    /// Loads the music file ahead of playing it.
    void preloadBackgroundMusic(const std::string& file);
    /// Plays the music file from its start, looping for ever when `loop` (once otherwise).
    void playBackgroundMusic(const std::string& file, bool loop = true);
    /// Stops the music; `release` frees its data too (a later resume then plays nothing).
    void stopBackgroundMusic(bool release = false);
    /// Pauses the music where it is.
    void pauseBackgroundMusic();
    /// Continues paused music; does nothing after a stop.
    void resumeBackgroundMusic();
    /// True while music plays (not paused, not stopped, not ended).
    bool isBackgroundMusicPlaying() const;
    /// Music volume 0..1 (clamped); 1 by default.
    void setBackgroundMusicVolume(float volume);

    /// Loads an effect file ahead of playing it.
    void preloadEffect(const std::string& file);
    /// Plays an effect once (or looping); pitch 1 = as recorded (the mixer plays every pitch
    /// as 1), pan -1 left .. 1 right, gain 0..1. Returns the effect id, 0 when nothing plays
    /// (empty name, unreadable file).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    /// Stops one effect by id; unknown or finished ids are ignored.
    void stopEffect(unsigned id);

    /// The silent player keeps at most this many requests (the older half goes first).
    static constexpr size_t kRecordLimit = 20000;
    /// Every request since the last clearRecord(), in order (kept by the silent player only).
    const std::vector<AudioRequest>& getRecord() const { return m_record; }
    void clearRecord() { m_record.clear(); }
    /// The effect files played (PlayEffect requests with a file), in order.
    std::vector<std::string> playedEffects() const;
    /// The music file that plays now ("" when none).
    const std::string& currentMusic() const { return m_musicFile; }

private:
    AudioEngine();
    struct Device;
    void record(AudioRequest r);
    std::string resolve(const std::string& file) const;

    std::unique_ptr<Device> m_device;
    std::function<std::string(const std::string&)> m_resolver;
    std::vector<AudioRequest> m_record;
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    unsigned m_nextEffectId = 1;
};

}  // namespace kv
