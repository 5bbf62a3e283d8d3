// A seeded game plays the same whatever the screen shows: effects draw from the presentation's
// stream, so a game played while particles spawn at random places makes exactly the moves of the
// same seeded game played alone.

#include <gtest/gtest.h>

#include <memory>

#include "computer/autoplay.h"
#include "effect_fixture.h"
#include "effects/party.h"
#include "platform/core/key_value_store.h"
#include "platform/core/random.h"
#include "rules/persian_board.h"

namespace {

using namespace RummyLibrary;

class SeededGameTest : public EffectTest {
protected:
    SeededGameTest() { Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory()); }

    // The signature of the first moves of the game dealt from `seed`; with `effects`, a particle
    // emitter runs for two frames after every move.
    uint64_t Signature(uint64_t seed, bool effects) {
        Platform::Element& confetti = screen.CreateChild("Confetti");
        confetti.SetSize({400, 100});
        confetti.SetActive(effects);
        auto& party = confetti.AddComponent<Effects::Party>();
        party.Spawner.SpawnRate = {200};

        Platform::Random::SeedShared(seed);
        auto config = std::make_shared<RummyConfiguration>(GameMode::DealerGambit);
        config->type = GameType::Single;
        config->difficulty = Difficulty::Hard;
        AutoPlay play(CreateBoard(config), Difficulty::Medium);
        MoveSignature signature;
        for (int step = 0; step < kSteps && !play.IsOver(); ++step) {
            const AutoPlay::Step made = play.ApplyCurrentStage();
            if (made.move) {
                signature.Add(*made.move, *play.Board());
            }
            Steps(2);
            spawned = spawned || party.AliveCount() > 0;
        }
        Platform::Destroy(&confetti);
        host.Step();
        return signature.Value();
    }

    static constexpr int kSteps = 120;
    bool spawned = false;
};

TEST_F(SeededGameTest, EffectsRunningLeaveTheMovesOfASeededGameAsTheyAre) {
    for (const uint64_t seed : {1u, 77u}) {
        const uint64_t alone = Signature(seed, false);
        EXPECT_FALSE(spawned);
        EXPECT_EQ(Signature(seed, true), alone) << "seed " << seed;
        EXPECT_TRUE(spawned) << "the effects did not run";
        spawned = false;
    }
}

}  // namespace
