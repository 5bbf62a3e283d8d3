#pragma once
// A small additive synthesiser for the game's sound effects: tones built from sine or triangle
// partials under an attack-and-decay envelope, and band-passed noise for swishes and clicks,
// mixed on a track and normalised below full scale.

#include <cstdint>
#include <vector>

namespace AssetGen {

enum class Wave : int32_t { Sine = 0, Triangle = 1 };

// One overtone of a tone: frequency ratio to the fundamental, gain, and how much faster than
// the fundamental it dies away (1 = as fast).
struct Partial {
    double ratio = 1;
    double gain = 1;
    double decayFactor = 1;
};

struct Tone {
    double frequency = 440;
    double endFrequency = 0;  // glide target over the tone's length; 0 keeps the pitch
    double length = 0.3;      // seconds until the tone is silent
    double attack = 0.005;    // seconds to full level
    double decay = 0.1;       // time constant of the exponential decay, seconds
    double gain = 1;
    Wave wave = Wave::Sine;
    std::vector<Partial> partials = std::vector<Partial>(1);  // the fundamental alone
};

struct Noise {
    double length = 0.1;
    double attack = 0.005;
    double decay = 0.03;
    double gain = 1;
    double lowHz = 1000;   // band centre at the start
    double highHz = 1000;  // band centre at the end (glides geometrically)
    double q = 1;          // band width: larger is narrower
    uint32_t seed = 1;
};

// A mix that grows to hold every sound added to it, so nothing is cut off mid-decay.
class Track {
public:
    void Add(const Tone& tone, double start);
    void Add(const Noise& noise, double start);
    // Scales the mix so its peak is `peak` (below 1, so nothing clips) and returns the samples.
    std::vector<float> Finish(double peak) const;

private:
    std::vector<double> mix;
};

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double Note(int midi);

}  // namespace AssetGen
