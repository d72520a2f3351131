/*
 * Answers music and effect requests either through SDL_mixer or, while no device is open, by
 * keeping state and a list of requests. m_device is the switch between the two: public calls build
 * an AudioRequest, hand it to record(), which drops it when a device is open, and then go to the
 * mixer if there is one. File names are resolved to paths first, and the Device owns the sounds
 * loaded from them. Music state and the effect id counter live in the engine, so they work in both
 * modes.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdio>

#include "engine/base/FileUtils.h"

namespace kv {
namespace {

std::string defaultResolve(const std::string& file) {
    if (file.empty()) return "";
    return FileUtils::shared().fullPathForFilename(file);
}

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// Scales 0..1 to the mixer's integer range; adding 0.5 rounds to the nearest step instead of
// always down.
int mixVolume(float v) { return static_cast<int>(clamp01(v) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// Holds what exists only while the device is open: the loaded music, the effect cache and the
// per-channel bookkeeping. channelOwner and channelGain are indexed by mixer channel and kept the
// same length; owner 0 means no effect, as real ids start at 1.
struct AudioEngine::Device {
    Mix_Music* music = nullptr;
    std::string musicPath;
    std::map<std::string, Mix_Chunk*> chunks;  // by resolved path
    std::vector<unsigned> channelOwner;        // effect id playing on each channel
    std::vector<float> channelGain;

    ~Device() {
        // Playback stops before the sounds are freed, and they are freed before the mixer closes,
        // because channels read from the chunk data while they play.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& kv : chunks) Mix_FreeChunk(kv.second);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Loads an effect on first use and returns the cached chunk afterwards. A failed load is not
    // cached, so the next request tries the file again.
    Mix_Chunk* chunk(const std::string& path) {
        auto it = chunks.find(path);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) {
            std::fprintf(stderr, "[audio] cannot load effect %s: %s\n", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks[path] = c;
        return c;
    }

    // Keeps one track in memory. The same path is reused without loading; another path halts and
    // frees the old track first, so a failed load leaves no music at all.
    bool loadMusic(const std::string& path) {
        if (music && musicPath == path) return true;
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
            musicPath.clear();
        }
        music = Mix_LoadMUS(path.c_str());
        if (!music) {
            std::fprintf(stderr, "[audio] cannot load music %s: %s\n", path.c_str(), Mix_GetError());
            return false;
        }
        musicPath = path;
        return true;
    }
};

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() = default;

// Defined here because destroying the unique_ptr needs the complete Device type, which the header
// only declares.
AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice() {
    if (m_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "[audio] no audio device (%s); sound stays silent\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "[audio] no audio device (%s); sound stays silent\n", Mix_GetError());
        // Undoes the SDL_InitSubSystem call above, since no Device exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    m_device = std::make_unique<Device>();
    int channels = Mix_AllocateChannels(16);
    m_device->channelOwner.assign(channels, 0);
    m_device->channelGain.assign(channels, 1.f);
    Mix_VolumeMusic(mixVolume(m_musicVolume));
    // Music started in silent mode is not carried over to the device; it has to be requested
    // again.
    m_musicPlaying = m_musicPaused = false;
    m_musicFile.clear();
    return true;
}

void AudioEngine::closeDevice() {
    m_device.reset();
    m_musicPlaying = m_musicPaused = false;
    m_musicFile.clear();
}

bool AudioEngine::isDeviceOpen() const { return m_device != nullptr; }

std::string AudioEngine::resolve(const std::string& file) const {
    return m_resolver ? m_resolver(file) : defaultResolve(file);
}

void AudioEngine::record(AudioRequest r) {
    // A real device plays the sound; only the silent player keeps the list, and only the
    // recent part of it, so a long headless session does not grow without end.
    if (m_device) return;
    // At 20000 entries the oldest 10000 go in one step, so the costly shift of the vector happens
    // rarely rather than on every request.
    if (m_record.size() >= kRecordLimit) m_record.erase(m_record.begin(), m_record.begin() + kRecordLimit / 2);
    m_record.push_back(std::move(r));
}

std::vector<std::string> AudioEngine::playedEffects() const {
    std::vector<std::string> out;
    for (const AudioRequest& r : m_record)
        if (r.op == AudioRequest::Op::PlayEffect && !r.file.empty()) out.push_back(r.file);
    return out;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    AudioRequest r{AudioRequest::Op::PreloadMusic, file};
    record(r);
    if (!m_device || file.empty()) return;
    std::string path = resolve(file);
    if (path.empty()) {
        std::fprintf(stderr, "[audio] music file not found: %s\n", file.c_str());
        return;
    }
    // Loading would halt and free the current track, so a preload is skipped while music is
    // active. SDL_mixer counts paused music as playing here.
    if (!Mix_PlayingMusic()) m_device->loadMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioRequest r{AudioRequest::Op::PlayMusic, file};
    r.loop = loop;
    record(r);
    if (file.empty()) return;
    if (!m_device) {
        m_musicFile = file;
        m_musicPlaying = true;
        m_musicPaused = false;
        return;
    }
    std::string path = resolve(file);
    // Returning before the halt lets the current track go on when the new file cannot be found.
    if (path.empty()) {
        std::fprintf(stderr, "[audio] music file not found: %s\n", file.c_str());
        return;
    }
    Mix_HaltMusic();
    if (!m_device->loadMusic(path)) return;
    if (Mix_PlayMusic(m_device->music, loop ? -1 : 0) != 0) {
        std::fprintf(stderr, "[audio] cannot play music %s: %s\n", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixVolume(m_musicVolume));
    m_musicFile = file;
    m_musicPlaying = true;
    m_musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool release) {
    AudioRequest r{AudioRequest::Op::StopMusic};
    // The request takes the file name before the state below is cleared.
    r.file = m_musicFile;
    r.release = release;
    record(r);
    m_musicPlaying = m_musicPaused = false;
    m_musicFile.clear();
    if (!m_device) return;
    Mix_HaltMusic();
    if (release && m_device->music) {
        Mix_FreeMusic(m_device->music);
        m_device->music = nullptr;
        m_device->musicPath.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    record(AudioRequest{AudioRequest::Op::PauseMusic, m_musicFile});
    if (!m_musicPlaying) return;
    m_musicPaused = true;
    if (m_device) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record(AudioRequest{AudioRequest::Op::ResumeMusic, m_musicFile});
    if (!m_musicPlaying || !m_musicPaused) return;
    m_musicPaused = false;
    if (m_device) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // The mixer is asked directly, so a track that reached its end counts as stopped. The silent
    // player has no clock and reports music as playing until it is paused or stopped.
    if (m_device) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return m_musicPlaying && !m_musicPaused;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    AudioRequest r{AudioRequest::Op::MusicVolume};
    r.volume = clamp01(volume);
    record(r);
    m_musicVolume = clamp01(volume);
    if (m_device) Mix_VolumeMusic(mixVolume(m_musicVolume));
}

void AudioEngine::preloadEffect(const std::string& file) {
    record(AudioRequest{AudioRequest::Op::PreloadEffect, file});
    if (!m_device || file.empty()) return;
    std::string path = resolve(file);
    if (path.empty()) {
        std::fprintf(stderr, "[audio] effect file not found: %s\n", file.c_str());
        return;
    }
    m_device->chunk(path);
}

// Starts an effect on a free channel and returns an id that stopEffect() can find again. The pitch
// is only stored in the request and has no effect on the mixer. The silent player hands out ids
// too, so callers behave the same without a device.
unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioRequest r{AudioRequest::Op::PlayEffect, file};
    r.loop = loop;
    r.pitch = pitch;
    r.pan = std::min(1.f, std::max(-1.f, pan));
    r.gain = clamp01(gain);
    if (file.empty()) {
        record(r);
        return 0;
    }
    if (!m_device) {
        r.id = m_nextEffectId++;
        record(r);
        return r.id;
    }
    std::string path = resolve(file);
    if (path.empty()) {
        std::fprintf(stderr, "[audio] effect file not found: %s\n", file.c_str());
        return 0;
    }
    Mix_Chunk* chunk = m_device->chunk(path);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy
    // Grows both tables together so that the channel is a valid index into each.
    if (channel >= static_cast<int>(m_device->channelOwner.size())) {
        m_device->channelOwner.resize(channel + 1, 0);
        m_device->channelGain.resize(channel + 1, 1.f);
    }
    Mix_Volume(channel, mixVolume(r.gain * m_effectsVolume));
    // Equal-power-ish panning: the far side fades, the near side stays full.
    Uint8 left = static_cast<Uint8>(255 * std::min(1.f, 1.f - r.pan));
    // A pan of 0.5 gives left 127 and right 255; a pan of 0 leaves both at 255.
    Uint8 right = static_cast<Uint8>(255 * std::min(1.f, 1.f + r.pan));
    Mix_SetPanning(channel, left, right);
    unsigned id = m_nextEffectId++;
    m_device->channelOwner[channel] = id;
    m_device->channelGain[channel] = r.gain;
    return id;
}

// Looks for the channel that carries the id. An effect that ended by itself keeps its entry until
// the channel is reused, and a reused channel has a new owner, so an old id cannot halt a newer
// effect.
void AudioEngine::stopEffect(unsigned id) {
    AudioRequest r{AudioRequest::Op::StopEffect};
    r.id = id;
    record(r);
    // Id 0 marks channels without an owner, so it must not enter the search.
    if (!m_device || id == 0) return;
    for (size_t c = 0; c < m_device->channelOwner.size(); ++c) {
        if (m_device->channelOwner[c] == id) {
            if (Mix_Playing(static_cast<int>(c))) Mix_HaltChannel(static_cast<int>(c));
            m_device->channelOwner[c] = 0;
        }
    }
}

}  // namespace kv
