#pragma once
// Party: a 2D particle system. Particles are small pictures, children of the effect's element (or
// of Creator.AlternateParent), spawned inside the element's rectangle and advanced every fixed
// step, in this order: moved by velocity (speed x direction) plus an optional swirl around an
// orbit fixed at spawn time, slowed by the throttle, pulled by a gravity that the multiplier
// scales each step, resized and turned, faded and recoloured; those that leave the view are
// respawned or removed, and those at the end of their life are removed.
//
// Every setting that has a random variant (a PartyValue with `random` set) takes, for each
// particle, a value between 0.5 and 1.5 times the set one.
//
// Spawning: a continuous emitter (not Burst) spawns Spawner.SpawnRate particles a second while
// fewer than Creator.MaxParticles are alive; a burst spawns MaxParticles at once. PopPop(delay)
// (or Spawner.PopPopDelay) spawns a burst every `delay` seconds for as long as the effect lives.
// At most kAliveLimit x MaxParticles particles are alive at once, so repeated bursts cannot pile
// up. Positions are in the effect element's space; the view is the canvas the effect is drawn on.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "effects/fixed_step_effect.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace Effects {

// A set value and whether each particle draws a random variant of it.
struct PartyValue {
    float value = 0;
    bool random = false;
    float Draw() const { return MaybeRandom(value, random); }
};

struct PartyCreator {
    std::string Sprite = "UI/Glow-Round";
    // The point that spawns are centred on, relative to the element's centre.
    Platform::Vec2 Pivot;
    int32_t MaxParticles = 40;
    // Particles go under this element instead of the effect's own (to outlive a moving host).
    Platform::Ref<Platform::Element> AlternateParent;
};

struct PartyMover {
    PartyValue Speed{120, true};  // units per second
    Platform::Vec2 Direction{0, 1};
    // Added to the direction per particle, each component between -delta and +delta.
    Platform::Vec2 DirectionDelta{0.5f, 0.25f};
    // Velocity kept per step (1: no slowing).
    float Throttle = 1;
    Platform::Vec2 Gravity;  // units per second squared
    // Gravity is multiplied by this every step (1: constant gravity).
    float GravityMultiplier = 1;
    PartyValue SwirlVelocity;  // degrees per second around the orbit; 0: no swirl
    PartyValue SwirlRadius;
    // Particles kept inside the spawn area (see PartySpawner) bounce off its edges.
    bool Bounce = false;
};

struct PartySpawner {
    bool SpawnCorners = false;  // at a random corner of the area
    bool Border = false;        // anywhere on the area's edge
    int32_t GridColumns = 0;    // with both: at the centre of a random cell of the grid
    int32_t GridRows = 0;
    bool ClampX = false;  // kept within the area across x
    bool ClampY = false;  // kept within the area across y
    bool Burst = false;
    PartyValue SpawnRate{20};  // particles per second of a continuous emitter
    float PopPopDelay = 0;     // seconds between repeated bursts; 0: none
    // A particle that leaves the view starts again at a spawn point instead of being removed.
    bool ResetOffScreen = false;
};

struct PartyShaper {
    PartyValue Size{24, true};  // units, square
    PartyValue SizeRate;        // growth in units per second
    float ScaleMin = 0.1f;      // size limits as multiples of the drawn size
    float ScaleMax = 4;
    PartyValue Rotation;       // degrees at spawn
    PartyValue RotationSpeed;  // degrees per second
    bool Flip = false;         // half the particles mirrored
};

struct PartyMixer {
    Platform::Color Colour = Platform::Color::White();
    bool RandomColour = false;  // each channel drawn at random unless locked
    bool LockRed = false;
    bool LockGreen = false;
    bool LockBlue = false;
    float Desaturation = 0;  // 0 the colour as it is, 1 grey
    PartyValue Alpha{1};
    float ColourPulse = 0;  // brightness pulses per second; 0: none
};

struct PartyFader {
    PartyValue FadeIn{0.15f};  // seconds
    PartyValue Delay{0.5f};    // seconds at full opacity
    PartyValue FadeOut{0.6f};  // seconds
    // Seconds a particle lives; 0: fade-in + delay + fade-out.
    PartyValue Life;
};

struct PartyTrailer {
    bool Trails = false;
    int32_t TrailLength = 4;   // pictures behind each particle
    int32_t TrailSpacing = 2;  // steps between them
    float TrailFade = 0.55f;   // opacity and size kept from one trail picture to the next
};

class Party : public FixedStepEffect {
public:
    static constexpr int32_t kAliveLimit = 3;

    PartyCreator Creator;
    PartyMover Mover;
    PartySpawner Spawner;
    PartyShaper Shaper;
    PartyMixer Mixer;
    PartyFader Fader;
    PartyTrailer Trailer;

    // A burst every `delay` seconds from now on.
    void PopPop(float delay);
    // A burst now.
    void Burst();
    size_t AliveCount() const { return particles.size(); }

protected:
    void SetUp() override;
    void Advance() override;
    void OnDestroy() override;

private:
    struct Particle {
        Platform::Ref<Platform::Element> element;
        std::vector<Platform::Ref<Platform::Element>> trail;
        std::deque<Platform::Vec2> history;
        Platform::Vec2 centre;  // the orbit's centre, or the position without swirl
        Platform::Vec2 velocity;
        Platform::Vec2 gravity;
        float orbitAngle = 0;  // degrees
        float orbitRadius = 0;
        float orbitSpeed = 0;  // degrees per step
        float size = 0;
        float sizeRate = 0;  // units per step
        float minSize = 0;
        float maxSize = 0;
        float rotation = 0;
        float rotationSpeed = 0;  // degrees per step
        bool flipped = false;
        Platform::Color colour;
        float alpha = 1;
        float pulsePhase = 0;
        int32_t age = 0;
        int32_t fadeInSteps = 0;
        int32_t delaySteps = 0;
        int32_t fadeOutSteps = 0;
        int32_t lifeSteps = 0;
    };

    Platform::Element& ParticleParent() const;
    Platform::Vec2 SpawnPoint() const;
    void Spawn();
    void Reset(Particle& particle);
    // One step of a particle; false when it is to be removed.
    bool Step(Particle& particle);
    void Draw(Particle& particle) const;
    bool OffScreen(const Particle& particle) const;
    void Remove(Particle& particle);
    Platform::Color DrawColour() const;

    std::vector<Particle> particles;
    float spawnCredit = 0;
    int32_t popDelaySteps = 0;
    int32_t popCountdown = 0;
};

}  // namespace Effects
