#pragma once
// How loud a baked sound is to the ear, for levelling the music and the effects.
#include <vector>

/// Loudness of a mono sound as a listener hears it, not by its peaks: the samples pass a
/// K-weighting pre-filter (a high shelf of +4 dB above 1.5 kHz and a high-pass at 38 Hz), then
/// the mean square is taken over 400 ms windows every 100 ms (a shorter sound counts as one
/// window with silence after it). Figures are in LUFS-like decibels (-0.691 + 10 log10 of the
/// mean square); silence reads -120.
namespace loudness {
/// The loudest 400 ms window: how loud a short effect sounds when it plays.
double momentaryMax(const std::vector<float>& samples, int rate);
/// The whole sound: how loud a long loop sounds over time.
double integrated(const std::vector<float>& samples, int rate);
/// The largest absolute sample.
double peak(const std::vector<float>& samples);
}  // namespace loudness
