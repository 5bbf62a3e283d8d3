#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draw.h"
#include "generators.h"
#include "synth.h"

namespace AssetGen {

namespace {

// Peak levels: interface ticks sit below the music-like cues so that a burst of taps never
// shouts over a result jingle.
constexpr double kQuiet = 0.6;
constexpr double kFull = 0.89;  // about -1 dBFS

// A struck bell: slightly inharmonic overtones that die faster than the fundamental.
Tone Bell(double frequency, double length, double decay, double gain = 1) {
    Tone tone;
    tone.frequency = frequency;
    tone.length = length;
    tone.attack = 0.002;
    tone.decay = decay;
    tone.gain = gain;
    tone.partials = {{1, 1, 1}, {2.0, 0.32, 1.6}, {2.76, 0.18, 2.2}, {5.4, 0.08, 3.5}};
    return tone;
}

// A soft mallet note: a triangle with a quiet octave.
Tone Mallet(double frequency, double length, double decay, double gain = 1) {
    Tone tone;
    tone.frequency = frequency;
    tone.length = length;
    tone.attack = 0.006;
    tone.decay = decay;
    tone.gain = gain;
    tone.wave = Wave::Triangle;
    tone.partials = {{1, 1, 1}, {2, 0.25, 1.8}};
    return tone;
}

// A wooden knock: a low body with the strong non-harmonic overtone of a struck block.
Tone Wood(double frequency, double gain = 1) {
    Tone tone;
    tone.frequency = frequency;
    tone.endFrequency = frequency * 0.85;
    tone.length = 0.14;
    tone.attack = 0.001;
    tone.decay = 0.03;
    tone.gain = gain;
    tone.partials = {{1, 1, 1}, {2.76, 0.45, 2.5}, {5.1, 0.15, 4}};
    return tone;
}

// The snap of a card's edge: a brief bright band of noise.
Noise Flick(uint32_t seed, double gain = 1, double centre = 3200) {
    Noise noise;
    noise.length = 0.07;
    noise.attack = 0.003;
    noise.decay = 0.018;
    noise.gain = gain;
    noise.lowHz = centre * 0.7;
    noise.highHz = centre * 1.5;
    noise.q = 1.4;
    noise.seed = seed;
    return noise;
}

// A variation in [1 - spread, 1 + spread], the same on every build.
double Vary(uint32_t i, uint32_t what, double spread) {
    return 1 + spread * (2 * Hash01(i, what, 77) - 1);
}

std::vector<float> ButtonTap() {
    Track track;
    Tone tick;
    tick.frequency = 1480;
    tick.endFrequency = 1240;
    tick.length = 0.08;
    tick.attack = 0.001;
    tick.decay = 0.018;
    tick.partials = {{1, 1, 1}, {2.1, 0.25, 2}};
    track.Add(tick, 0);
    track.Add(Flick(3, 0.6, 4200), 0);
    return track.Finish(kQuiet);
}

std::vector<float> CardFlip() {
    Track track;
    Noise swish = Flick(5, 1, 2600);
    swish.length = 0.12;
    swish.attack = 0.02;
    swish.decay = 0.035;
    swish.lowHz = 1500;
    swish.highHz = 5200;
    track.Add(swish, 0);
    Tone thump = Wood(190, 0.5);
    track.Add(thump, 0.055);
    return track.Finish(kQuiet);
}

std::vector<float> CardSlide() {
    Track track;
    Noise slide;
    slide.length = 0.28;
    slide.attack = 0.09;
    slide.decay = 0.08;
    slide.lowHz = 900;
    slide.highHz = 2800;
    slide.q = 0.9;
    slide.seed = 9;
    track.Add(slide, 0);
    track.Add(Flick(10, 0.5, 2400), 0.24);
    return track.Finish(kQuiet);
}

std::vector<float> DealingCards() {
    // Seven cards, each snapped down a little differently.
    Track track;
    for (uint32_t i = 0; i < 7; ++i) {
        const double at = i * 0.135 * Vary(i, 1, 0.08);
        track.Add(Flick(20 + i, Vary(i, 2, 0.15), 3000 * Vary(i, 3, 0.12)), at);
        track.Add(Wood(170 * Vary(i, 4, 0.1), 0.25), at + 0.03);
    }
    return track.Finish(kQuiet);
}

std::vector<float> Lost() {
    // A gentle falling minor phrase: G, F, E flat, then a long C.
    Track track;
    const int notes[4] = {67, 65, 63, 60};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        track.Add(Mallet(Note(notes[i]), last ? 1.0 : 0.4, last ? 0.4 : 0.18), i * 0.26);
    }
    track.Add(Mallet(Note(48), 0.95, 0.45, 0.45), 0.78);
    return track.Finish(kFull);
}

std::vector<float> PieceMove() {
    Track track;
    track.Add(Wood(720), 0);
    track.Add(Flick(31, 0.35, 1600), 0);
    return track.Finish(kQuiet);
}

std::vector<float> SndGin() {
    // A bright bell arpeggio up a major chord.
    Track track;
    const int notes[4] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        track.Add(Bell(Note(notes[i]), 1.4 - i * 0.09, 0.38, 1 - i * 0.1), i * 0.09);
    }
    return track.Finish(kFull);
}

std::vector<float> SndKnock() {
    Track track;
    for (int i = 0; i < 2; ++i) {
        Tone knock = Wood(150);
        knock.length = 0.2;
        knock.decay = 0.045;
        track.Add(knock, i * 0.17);
        Noise body = Flick(40 + static_cast<uint32_t>(i), 0.6, 700);
        body.q = 0.8;
        track.Add(body, i * 0.17);
    }
    return track.Finish(kFull);
}

std::vector<float> SndPlayerPass() {
    Track track;
    Tone first;
    first.frequency = Note(76);
    first.length = 0.22;
    first.attack = 0.01;
    first.decay = 0.09;
    first.partials = {{1, 1, 1}, {2, 0.2, 2}};
    Tone second = first;
    second.frequency = Note(71);
    second.endFrequency = Note(70);
    second.length = 0.32;
    second.decay = 0.13;
    track.Add(first, 0);
    track.Add(second, 0.17);
    return track.Finish(kFull * 0.85);
}

std::vector<float> Won() {
    // A short fanfare up the major chord, then the whole chord rings with a sparkle on top.
    Track track;
    const int run[3] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        track.Add(Mallet(Note(run[i]), 0.3, 0.12), i * 0.12);
    }
    for (int note : {72, 76, 79, 84}) {
        track.Add(Mallet(Note(note), 1.5, 0.5, 0.6), 0.38);
    }
    track.Add(Mallet(Note(48), 1.4, 0.5, 0.5), 0.38);
    for (uint32_t i = 0; i < 6; ++i) {
        track.Add(Bell(Note(96 + (i % 3) * 4), 0.5, 0.12, 0.22), 0.45 + i * 0.07);
    }
    return track.Finish(kFull);
}

std::vector<float> LevelUp() {
    // A magic flourish: a quick rising pentatonic run over a swelling shimmer.
    Track track;
    const int run[11] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    for (int i = 0; i < 11; ++i) {
        track.Add(Bell(Note(run[i]), 0.7, 0.2, 0.55 + 0.03 * i), i * 0.055);
    }
    Noise shimmer;
    shimmer.length = 1.2;
    shimmer.attack = 0.45;
    shimmer.decay = 0.3;
    shimmer.gain = 0.6;
    shimmer.lowHz = 2500;
    shimmer.highHz = 9000;
    shimmer.q = 3;
    shimmer.seed = 61;
    track.Add(shimmer, 0.05);
    for (uint32_t i = 0; i < 10; ++i) {
        track.Add(Bell(3000 * Vary(i, 5, 0.3), 0.25, 0.05, 0.2), 0.55 + i * 0.08 * Vary(i, 6, 0.3));
    }
    track.Add(Bell(Note(96), 1.0, 0.35, 0.6), 0.62);
    return track.Finish(kFull);
}

std::vector<float> CoinShower() {
    // Coins landing: metallic clinks at irregular moments, thinning out.
    Track track;
    for (uint32_t i = 0; i < 24; ++i) {
        const double at = 1.25 * Hash01(i, 7, 77) * Hash01(i, 8, 77);
        Tone clink;
        clink.frequency = 2400 * Vary(i, 9, 0.25);
        clink.length = 0.25;
        clink.attack = 0.0008;
        clink.decay = 0.05 * Vary(i, 10, 0.4);
        clink.gain = 0.6 * Vary(i, 11, 0.3);
        clink.partials = {{1, 1, 1}, {1.52, 0.6, 1.3}, {2.31, 0.35, 1.8}, {3.1, 0.2, 2.5}};
        track.Add(clink, at);
    }
    return track.Finish(kFull);
}

std::vector<float> SlotAlert() {
    Track track;
    track.Add(Bell(Note(81), 0.3, 0.1), 0);
    track.Add(Bell(Note(88), 0.42, 0.14), 0.16);
    return track.Finish(kFull);
}

std::vector<float> SlotPresent() {
    // A rising swish that opens onto a bright chord.
    Track track;
    Noise rise;
    rise.length = 0.55;
    rise.attack = 0.45;
    rise.decay = 0.5;
    rise.lowHz = 500;
    rise.highHz = 4500;
    rise.q = 1.5;
    rise.seed = 71;
    track.Add(rise, 0);
    for (int note : {84, 91, 96}) {
        track.Add(Bell(Note(note), 0.75, 0.25, 0.7), 0.5);
    }
    return track.Finish(kFull);
}

std::vector<float> SlotSpin() {
    // A ratchet that speeds up and slows down again, then a ding.
    Track track;
    double at = 0;
    for (uint32_t i = 0; i < 22; ++i) {
        const double progress = i / 21.0;
        const double interval = 0.032 + 0.07 * (2 * progress - 1) * (2 * progress - 1);
        Tone tick;
        tick.frequency = 1900;
        tick.length = 0.03;
        tick.attack = 0.0005;
        tick.decay = 0.006;
        tick.gain = 0.9;
        track.Add(tick, at);
        track.Add(Flick(80 + i, 0.7, 3800), at);
        at += interval;
    }
    track.Add(Bell(Note(88), 0.45, 0.15, 0.7), at + 0.02);
    return track.Finish(kFull);
}

struct Sound {
    const char* file;  // the clip's resource name under "Sounds/"
    std::vector<float> (*synthesise)();
};

// In the order of the game's sound numbers 0 to 14.
const std::array<Sound, 15> kSounds = {{
    {"ButtonTap", ButtonTap},
    {"CardFlip", CardFlip},
    {"CardSlide", CardSlide},
    {"DealingCards", DealingCards},
    {"Lost", Lost},
    {"PieceMove", PieceMove},
    {"SndGin", SndGin},
    {"SndKnock", SndKnock},
    {"SndPlayerPass", SndPlayerPass},
    {"Won", Won},
    {"magic_flourish_05", LevelUp},
    {"CoinShower", CoinShower},
    {"DominoAlert", SlotAlert},
    {"SlotPresent", SlotPresent},
    {"SlotSpinningTriggerOnSpinTap", SlotSpin},
}};

}  // namespace

void GenerateSounds(AssetSink& sink) {
    for (const Sound& sound : kSounds) {
        sink.Sound(std::string("Sounds/") + sound.file, sound.synthesise);
    }
}

}  // namespace AssetGen
