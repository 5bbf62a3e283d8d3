/*
 * Mixes synthesised tones and filtered noise into one buffer of samples. Each Track::Add lengthens
 * the buffer if needed and sums its sound on top of what is there, so sounds may overlap and be
 * added in any order. Finish then scales the whole mix to a peak level, which means that gains
 * matter only relative to each other within a track.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw.h"
#include "wav_writer.h"

namespace AssetGen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Every sound ends with a short fade so no sample jumps to silence (an audible click).
constexpr double kRelease = 0.008;

// A linear rise, an exponential fall counted from the end of the attack, and the closing fade are
// multiplied. One decay time after the attack the fall is at about 0.37; decay must be above 0.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) {
        return 0;
    }
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = std::exp(-std::max(0.0, t - attack) / decay);
    const double tail = std::min(1.0, (length - t) / kRelease);
    return rise * fall * tail;
}

double Oscillator(Wave wave, double phase) {
    if (wave == Wave::Sine) {
        return std::sin(phase);
    }
    // The position within the cycle, from 0 up to 1. The triangle starts at its peak: 0 gives 1,
    // 0.5 gives -1.
    const double x = phase / kTwoPi - std::floor(phase / kTwoPi);
    return 4 * std::abs(x - 0.5) - 1;
}

size_t Index(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate);
}

}  // namespace

void Track::Add(const Tone& tone, double start) {
    const size_t first = Index(start);
    const size_t count = Index(tone.length);
    mix.resize(std::max(mix.size(), first + count), 0.0);
    const double endFrequency = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    for (const Partial& partial : tone.partials) {
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Glides by equal ratios, not equal steps: from 1480 to 1240 Hz the halfway point is
            // about 1355 Hz. The start frequency must not be 0.
            const double glide = std::pow(endFrequency / tone.frequency, t / tone.length);
            const double frequency = tone.frequency * glide * partial.ratio;
            // Overtones above the audible band would only alias.
            if (frequency < kSampleRate * 0.45) {
                mix[first + i] +=
                    tone.gain * partial.gain * Oscillator(tone.wave, phase) *
                    Envelope(t, tone.length, tone.attack, tone.decay / partial.decayFactor);
            }
            // Summing the phase step by step keeps the wave continuous while the frequency glides.
            phase += kTwoPi * frequency / kSampleRate;
        }
    }
}

void Track::Add(const Noise& noise, double start) {
    const size_t first = Index(start);
    const size_t count = Index(noise.length);
    mix.resize(std::max(mix.size(), first + count), 0.0);
    // A state-variable band-pass filter over white noise.
    double low = 0;
    double band = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double centre = noise.lowHz * std::pow(noise.highHz / noise.lowHz, t / noise.length);
        // Capping the centre at a sixth of the sample rate keeps f at or below 2 * sin(pi / 6) =
        // 1, as this filter becomes unstable at high settings.
        const double f =
            2 * std::sin(std::numbers::pi * std::min(centre, kSampleRate / 6.0) / kSampleRate);
        const double white = 2 * Hash01(static_cast<uint32_t>(i), 0, noise.seed) - 1;
        const double high = white - low - band / noise.q;
        band += f * high;
        low += f * band;
        mix[first + i] += noise.gain * band * Envelope(t, noise.length, noise.attack, noise.decay);
    }
}

std::vector<float> Track::Finish(double peak) const {
    double loudest = 0;
    for (double sample : mix) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // An all-silent mix has no peak to divide by and stays silent.
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<float> out(mix.size());
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [scale](double sample) { return static_cast<float>(sample * scale); });
    return out;
}

double Note(int midi) {
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace AssetGen
