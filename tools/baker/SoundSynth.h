#pragma once
// The synthesiser of the music loop and the sound effects.
#include <string>
#include <vector>

/// Synthesises the background music loop and the fifteen effects as 16-bit mono WAV files and
/// registers their resource keys.
class SoundSynth {
public:
    static constexpr int kRate = 22050;
    /// Writes every sound into `dir`; false when a file cannot be written.
    static bool writeAll(const std::string& dir);
    /// Writes samples (-1 … 1, clipped) as a WAV file.
    static bool writeWav(const std::string& path, const std::vector<float>& samples);
};
