/*
 * Spawns short-lived pictures and moves, fades and removes them in fixed steps. Advance first adds
 * particles, from a repeating burst or the continuous emitter, and then steps the whole list, so a
 * new particle takes its first step in the call that spawned it. Spawn creates the pictures once,
 * while Reset draws the particle's random values and can run again to reuse the same pictures.
 * Step changes only the numbers in the particle and Draw copies them to the pictures. Rates are
 * converted to per-step units in Reset, so Step needs no time factor for movement.
 */
#include "effects/party.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"

namespace Effects {

namespace {

constexpr float kBounceKeep = 0.7f;   // as designed: a bounce keeps most of the speed
constexpr float kPulseDepth = 0.25f;  // as designed: a pulse dims to half brightness at most

float Uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(Platform::Random::Presentation().NextDouble());
}

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

}  // namespace

Platform::Element& Party::ParticleParent() const {
    return Creator.AlternateParent ? *Creator.AlternateParent : GetElement();
}

void Party::SetUp() {
    spawnCredit = 0;
    // A PopPop asked for before the set-up stands.
    if (Spawner.PopPopDelay > 0 && popDelaySteps == 0) {
        PopPop(Spawner.PopPopDelay);
    }
    // With both Burst and PopPopDelay set, this burst comes at once and the first repeated one a
    // full delay later.
    if (Spawner.Burst) {
        Burst();
    }
}

void Party::PopPop(float delay) {
    // At least one step, because a popDelaySteps of zero means that no repeated bursts are
    // running.
    popDelaySteps = std::max(1, StepsFor(delay));
    popCountdown = popDelaySteps;
}

void Party::Burst() {
    // With MaxParticles at 40 the limit is 120, so a burst that finds 100 alive adds only 20. A
    // negative setting counts as zero, as it would otherwise turn into a huge unsigned limit.
    const size_t limit = static_cast<size_t>(kAliveLimit * std::max(0, Creator.MaxParticles));
    for (int32_t i = 0; i < Creator.MaxParticles && particles.size() < limit; ++i) {
        Spawn();
    }
}

Platform::Vec2 Party::SpawnPoint() const {
    const Platform::Vec2 area = GetElement().Size();
    const Platform::Vec2 half = area / 2;
    Platform::Random& random = Platform::Random::Presentation();
    Platform::Vec2 point;
    if (Spawner.GridColumns > 0 && Spawner.GridRows > 0) {
        const int32_t column = random.Range(0, Spawner.GridColumns);
        const int32_t row = random.Range(0, Spawner.GridRows);
        // The half puts the point in the middle of its cell: with 4 columns over a width of 100,
        // column 1 lies at -50 + 1.5 x 25 = -12.5.
        point = {-half.x + (static_cast<float>(column) + 0.5f) * area.x /
                               static_cast<float>(Spawner.GridColumns),
                 -half.y + (static_cast<float>(row) + 0.5f) * area.y /
                               static_cast<float>(Spawner.GridRows)};
    } else if (Spawner.SpawnCorners) {
        const int32_t corner = random.Range(0, 4);
        // Corners 0 to 3 are lower left, lower right, upper left and upper right.
        point = {corner % 2 == 0 ? -half.x : half.x, corner < 2 ? -half.y : half.y};
    } else if (Spawner.Border) {
        // A point on the perimeter, walked from the lower-left corner anticlockwise.
        float along = Uniform(0, 2 * (area.x + area.y));
        // Each failed test takes off the side already walked. For an area of 100 by 50, a distance
        // of 170 becomes 70, then 20, which lies on the top edge at (30, 25).
        if (along < area.x) {
            point = {-half.x + along, -half.y};
        } else if ((along -= area.x) < area.y) {
            point = {half.x, -half.y + along};
        } else if ((along -= area.y) < area.x) {
            point = {half.x - along, half.y};
        } else {
            point = {-half.x, half.y - (along - area.x)};
        }
    } else {
        point = {Uniform(-half.x, half.x), Uniform(-half.y, half.y)};
    }
    // The pivot shifts the whole spawn area, whichever way the point was chosen.
    point = point + Creator.Pivot;
    if (!Creator.AlternateParent) {
        return point;
    }
    // The point was worked out in the effect element's space, but the pictures are placed in their
    // parent's, so it goes through world space.
    const Platform::Vec3 world = GetElement().LocalToWorld({point.x, point.y, 0});
    return Creator.AlternateParent->WorldToLocal(world.XY());
}

Platform::Color Party::DrawColour() const {
    Platform::Color colour = Mixer.Colour;
    if (Mixer.RandomColour) {
        colour.r = Mixer.LockRed ? colour.r : Uniform(0, 1);
        colour.g = Mixer.LockGreen ? colour.g : Uniform(0, 1);
        colour.b = Mixer.LockBlue ? colour.b : Uniform(0, 1);
    }
    const float d = std::clamp(Mixer.Desaturation, 0.0f, 1.0f);
    // The weights add up to 1, so white stays white. Pure red at full desaturation becomes 0.299
    // in each channel.
    const float grey = 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
    colour.r += (grey - colour.r) * d;
    colour.g += (grey - colour.g) * d;
    colour.b += (grey - colour.b) * d;
    return colour;
}

void Party::Spawn() {
    Platform::Element& parent = ParticleParent();
    Particle particle;
    const auto addPicture = [&parent, this](const char* name) {
        Platform::Element& picture = parent.CreateChild(name);
        auto& image =
            picture.AddComponent<Platform::Image>(Creator.Sprite, Platform::Color::Clear());
        image.SetRaycastTarget(false);
        return Platform::Ref<Platform::Element>(&picture);
    };
    if (Trailer.Trails) {
        // Created first, so the trail is drawn under its particle.
        for (int32_t i = 0; i < Trailer.TrailLength; ++i) {
            particle.trail.push_back(addPicture("trail"));
        }
    }
    particle.element = addPicture("particle");
    // Reset ends by drawing the particle, so its pictures have to exist by now.
    Reset(particle);
    particles.push_back(std::move(particle));
}

void Party::Reset(Particle& particle) {
    const auto perStep = static_cast<float>(StepTime());
    particle.centre = SpawnPoint();
    Platform::Vec2 direction =
        Mover.Direction + Platform::Vec2{Uniform(-Mover.DirectionDelta.x, Mover.DirectionDelta.x),
                                         Uniform(-Mover.DirectionDelta.y, Mover.DirectionDelta.y)};
    const float length = direction.Length();
    // A zero direction gives a particle that starts without velocity, instead of a division by
    // zero.
    direction = length > 0 ? direction / length : Platform::Vec2{};
    particle.velocity = direction * (Mover.Speed.Draw() * perStep);
    // Gravity is per second squared, so it takes the step time twice. With steps of 0.02 seconds,
    // a speed of 120 becomes 2.4 units per step and a gravity of -100 becomes -0.04 per step.
    particle.gravity = Mover.Gravity * (perStep * perStep);
    particle.orbitRadius = Mover.SwirlRadius.Draw();
    particle.orbitSpeed = Mover.SwirlVelocity.Draw() * perStep;
    particle.orbitAngle = Uniform(0, 360);
    particle.size = Shaper.Size.Draw();
    particle.sizeRate = Shaper.SizeRate.Draw() * perStep;
    // The limits follow the drawn size, not the set one: a particle drawn at 24 with the default
    // factors stays between 2.4 and 96.
    particle.minSize = particle.size * Shaper.ScaleMin;
    particle.maxSize = particle.size * Shaper.ScaleMax;
    particle.rotation = Shaper.Rotation.Draw();
    particle.rotationSpeed = Shaper.RotationSpeed.Draw() * perStep;
    particle.flipped = Shaper.Flip && Platform::Random::Presentation().Range(0, 2) == 0;
    particle.colour = DrawColour();
    particle.alpha = std::clamp(Mixer.Alpha.Draw(), 0.0f, 1.0f);
    // A phase of its own keeps each particle from pulsing in time with the others.
    particle.pulsePhase = Uniform(0, 2 * std::numbers::pi_v<float>);
    particle.age = 0;
    particle.fadeInSteps = StepsFor(Fader.FadeIn.Draw());
    particle.delaySteps = StepsFor(Fader.Delay.Draw());
    particle.fadeOutSteps = StepsFor(Fader.FadeOut.Draw());
    // A set Life replaces the sum of the three phases, and the delay then plays no part. The
    // fade-out is counted back from the end of life either way.
    particle.lifeSteps = Fader.Life.value > 0
                             ? StepsFor(Fader.Life.Draw())
                             : particle.fadeInSteps + particle.delaySteps + particle.fadeOutSteps;
    particle.lifeSteps = std::max(1, particle.lifeSteps);
    // A respawned particle must not drag a trail from the place it left.
    particle.history.clear();
    Draw(particle);
}

bool Party::Step(Particle& particle) {
    // The particle is still drawn at an age equal to lifeSteps, where a fade-out has reached zero,
    // and goes on the step after.
    if (++particle.age > particle.lifeSteps) {
        return false;
    }
    // The position moves by the old velocity; throttle and gravity take effect from the next step.
    particle.centre = particle.centre + particle.velocity;
    particle.velocity = particle.velocity * Mover.Throttle + particle.gravity;
    particle.gravity = particle.gravity * Mover.GravityMultiplier;
    // The edges are measured in the effect element's space, so the clamp applies only when the
    // particles are its own children.
    if (!Creator.AlternateParent) {
        const Platform::Vec2 half = GetElement().Size() / 2;
        const auto keepWithin = [this](float& at, float& speed, float limit) {
            if (std::fabs(at) > limit) {
                at = std::clamp(at, -limit, limit);
                // On reaching an edge at speed 10 a bouncing particle leaves at -7; without Bounce
                // it loses its speed on that axis only.
                speed = Mover.Bounce ? -speed * kBounceKeep : 0;
            }
        };
        if (Spawner.ClampX) {
            keepWithin(particle.centre.x, particle.velocity.x, half.x);
        }
        if (Spawner.ClampY) {
            keepWithin(particle.centre.y, particle.velocity.y, half.y);
        }
    }
    particle.orbitAngle += particle.orbitSpeed;
    particle.size =
        std::clamp(particle.size + particle.sizeRate, particle.minSize, particle.maxSize);
    particle.rotation += particle.rotationSpeed;
    // The history takes the position from the last drawing, swirl included, so it must be read
    // before Draw moves the picture. The newest entry is at the front, and no more are kept than
    // there are trail pictures.
    if (Trailer.Trails && particle.age % std::max(1, Trailer.TrailSpacing) == 0) {
        particle.history.push_front(particle.element->LocalPosition().XY());
        while (particle.history.size() > particle.trail.size()) {
            particle.history.pop_back();
        }
    }
    Draw(particle);
    // This check reads the picture's world position, so it has to follow Draw.
    if (OffScreen(particle)) {
        if (!Spawner.ResetOffScreen) {
            return false;
        }
        Reset(particle);
    }
    return true;
}

void Party::Draw(Particle& particle) const {
    Platform::Element* element = particle.element.Get();
    if (element == nullptr) {
        return;
    }
    // A radius of 10 at 90 degrees puts the picture 10 units above the centre; a radius of 0
    // leaves it on the centre.
    const Platform::Vec2 at =
        particle.centre + Platform::Vec2{std::cos(Radians(particle.orbitAngle)),
                                         std::sin(Radians(particle.orbitAngle))} *
                              particle.orbitRadius;
    element->SetLocalPosition({at.x, at.y, 0});
    element->SetSize({particle.size, particle.size});
    element->SetLocalRotation({0, 0, particle.rotation});
    element->SetLocalScale({particle.flipped ? -1.0f : 1.0f, 1, 1});

    const auto ramp = [](int32_t steps, int32_t total) {
        // A phase of no steps counts as complete, so a particle without a fade-in starts at full
        // opacity.
        return total > 0
                   ? std::clamp(static_cast<float>(steps) / static_cast<float>(total), 0.0f, 1.0f)
                   : 1.0f;
    };
    // The lower ramp wins. With a fade-in of 10 steps, a fade-out of 30 and a life of 60, the
    // envelope is 0.5 at age 5 and again at age 45.
    const float envelope = std::min(ramp(particle.age, particle.fadeInSteps),
                                    ramp(particle.lifeSteps - particle.age, particle.fadeOutSteps));
    float brightness = 1;
    if (Mixer.ColourPulse > 0) {
        const float seconds = static_cast<float>(particle.age * StepTime());
        // The sine swings the brightness between 0.5 and 1, so a pulse never brightens the colour
        // beyond its drawn value.
        brightness =
            1 - kPulseDepth +
            kPulseDepth * std::sin(2 * std::numbers::pi_v<float> * Mixer.ColourPulse * seconds +
                                   particle.pulsePhase);
    }
    const Platform::Color colour{particle.colour.r * brightness, particle.colour.g * brightness,
                                 particle.colour.b * brightness,
                                 particle.colour.a * particle.alpha * envelope};
    element->GetComponent<Platform::Image>()->SetColor(colour);

    float kept = 1;
    for (size_t i = 0; i < particle.trail.size(); ++i) {
        Platform::Element* picture = particle.trail[i].Get();
        if (picture == nullptr) {
            continue;
        }
        // The factor builds up along the trail: at 0.55 the first picture keeps 0.55 of size and
        // opacity, the second about 0.30.
        kept *= Trailer.TrailFade;
        const bool placed = i < particle.history.size();
        if (placed) {
            const Platform::Vec2 p = particle.history[i];
            picture->SetLocalPosition({p.x, p.y, 0});
            picture->SetSize({particle.size * kept, particle.size * kept});
        }
        // A picture with no history entry yet stays transparent. With a spacing of 2 the third one
        // first shows at age 6.
        picture->GetComponent<Platform::Image>()->SetColor(
            colour.WithAlpha(placed ? colour.a * kept : 0));
    }
}

bool Party::OffScreen(const Particle& particle) const {
    const Platform::Element* element = particle.element.Get();
    if (element == nullptr) {
        return true;
    }
    const Platform::Vec2 view = GetElement().Root().Size() / 2;
    const Platform::Vec2 at = element->WorldPosition().XY();
    // At unit scale a turned square reaches at most about 0.71 of its side from its centre, so a
    // margin of one full side lets it leave the view entirely.
    const float margin = particle.size;
    return std::fabs(at.x) > view.x + margin || std::fabs(at.y) > view.y + margin;
}

void Party::Remove(Particle& particle) {
    Platform::Destroy(particle.element.Get());
    // Trail pictures are siblings of the particle's picture, not its children, so they have to be
    // destroyed one by one.
    for (const auto& picture : particle.trail) {
        Platform::Destroy(picture.Get());
    }
}

void Party::Advance() {
    if (popDelaySteps > 0 && --popCountdown <= 0) {
        popCountdown = popDelaySteps;
        Burst();
    }
    if (!Spawner.Burst) {
        // Fractions carry over between steps: 20 a second at 0.02 seconds adds 0.4 a step, so the
        // third step reaches 1.2, spawns one and keeps 0.2.
        spawnCredit += Spawner.SpawnRate.Draw() * static_cast<float>(StepTime());
        while (spawnCredit >= 1 && static_cast<int32_t>(particles.size()) < Creator.MaxParticles) {
            Spawn();
            spawnCredit -= 1;
        }
        // A full emitter does not save up particles for later.
        spawnCredit = std::min(spawnCredit, 1.0f);
    }
    std::erase_if(particles, [this](Particle& particle) {
        if (Step(particle)) {
            return false;
        }
        // The pictures are destroyed before the entry is erased, because it holds the references
        // to them.
        Remove(particle);
        return true;
    });
}

void Party::OnDestroy() {
    // Particles under another parent do not go with the effect's element by themselves.
    for (Particle& particle : particles) {
        Remove(particle);
    }
    particles.clear();
}

}  // namespace Effects
