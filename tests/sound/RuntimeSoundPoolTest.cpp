// The runtime pool: start-up stock, growth, exact-class hand-out, reuse order and the scene
// change sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "sound/RuntimeSoundPool.h"
#include "sound/SoundBankExtenstions.h"

namespace SoundManager {
namespace {

using testing::SoundTest;
using testing::TestClip;

// Takes the shared runtime pool through its cycle of fetch, use, stop and return. Fetch() asks the
// pool directly, without playing a bank, and LoadScene() sets off the scene change that sweeps it.
// An instance counts as active from its fetch until it is stopped or swept, whether or not it was
// played. The expected counts are exact, so they rest on each test beginning with a newly stocked
// pool.
class SoundPool : public SoundTest {
protected:
    RuntimeSoundPool& Pool() { return *RuntimeSoundPool::Instance(); }
    // The result keeps fetch order, which the reuse test relies on. `count` may exceed the number
    // waiting, since the pool then adds instances.
    std::vector<engine::Ref<SoundInstance>> Fetch(const engine::TypeInfo& type, int count) {
        std::vector<engine::Ref<SoundInstance>> out;
        for (int i = 0; i < count; ++i) out.emplace_back(&Pool().FetchFromPool(type));
        return out;
    }
    // ASSERT_TRUE leaves the function with a plain return, so this helper must stay void. A failed
    // load ends the helper but not the test that called it.
    void LoadScene(const std::string& name) {
        engine::Assets::AddFile("Scenes/" + name + ".scene", R"({"objects":[{"id":1,"name":"Floor"}]})");
        // A copy of the list is extended and set back whole, so scenes already on it remain
        // loadable.
        auto list = engine::SceneManager::BuildList();
        list.push_back({name, "Scenes/" + name + ".scene"});
        engine::SceneManager::SetBuildList(list);
        ASSERT_TRUE(engine::SceneManager::Load(name));
    }
};

// The stock is of a single class, so the total and the count by class agree. A waiting instance is
// a child of the pool's transform with its object switched off and its components already
// attached.
TEST_F(SoundPool, StartsWithFifteenWaitingEffectInstancesOnItsOwnKeptObject) {
    RuntimeSoundPool& pool = Pool();
    EXPECT_TRUE(pool.Owner().IsPersistent());
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.InactiveCount(), 15);
    EXPECT_EQ(pool.InactiveCount(engine::TypeOf<EffectSoundInstance>()), 15);
    const engine::Transform& root = pool.GetTransform();
    ASSERT_EQ(root.ChildCount(), 15u);
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const engine::SceneObject& child = root.Child(i).Owner();
        EXPECT_EQ(child.Name(), "EffectSoundInstance");
        EXPECT_FALSE(child.IsActiveFlag());
        EXPECT_NE(child.Get<EffectSoundInstance>(), nullptr);
        EXPECT_NE(child.Get<engine::AudioSource>(), nullptr);
    }
    // One pool for the run.
    EXPECT_EQ(RuntimeSoundPool::Instance().TryGet(), &pool);
}

TEST_F(SoundPool, GrowsByOneForEachMissingInstanceAndKeepsThemAll) {
    const auto& effect = engine::TypeOf<EffectSoundInstance>();
    // Fifteen wait at the start, so the sixteenth request finds none and adds one: 16 active, 0
    // waiting, 16 children.
    auto sounds = Fetch(effect, 16);
    EXPECT_EQ(Pool().ActiveCount(), 16);
    EXPECT_EQ(Pool().InactiveCount(), 0);
    EXPECT_EQ(Pool().GetTransform().ChildCount(), 16u);
    for (auto& s : sounds) {
        EXPECT_TRUE(s->Owner().IsActiveFlag());
        EXPECT_EQ(s->CurrentState(), SoundInstance::State::Fetched);
        EXPECT_EQ(s->SoundPool(), &Pool());
        // In spite of its name, this returns the instance instead of destroying it, which is why
        // the references are still usable below.
        s->StopAndDestroy();
    }
    EXPECT_EQ(Pool().ActiveCount(), 0);
    EXPECT_EQ(Pool().InactiveCount(effect), 16);
    for (auto& s : sounds) {
        EXPECT_FALSE(s->Owner().IsActiveFlag());
        // The return renames the object, while untouched stock is named after its class. A waiting
        // object's name therefore does not tell its class.
        EXPECT_EQ(s->Owner().Name(), "SoundInstance");
        EXPECT_TRUE(s->IsPooled());
        EXPECT_EQ(s->SoundPool(), nullptr);
    }
}

TEST_F(SoundPool, HandsOutExactlyTheAskedClassOldestReturnFirst) {
    const auto& effect = engine::TypeOf<EffectSoundInstance>();
    const auto& impact = engine::TypeOf<ImpactSoundInstance>();
    auto impacts = Fetch(impact, 2);
    // typeid compares the exact run-time class, where a cast would also accept a derived one.
    EXPECT_EQ(typeid(*impacts[0]), typeid(ImpactSoundInstance));
    impacts[0]->StopAndDestroy();
    impacts[1]->StopAndDestroy();
    EXPECT_EQ(Pool().InactiveCount(impact), 2);

    // Effect requests never get the waiting impact instances, nor the other way round.
    auto effects = Fetch(effect, 16);
    // Sixteen is one more than the stock, so the last request had to create an instance even
    // though two impacts were idle.
    for (auto& e : effects) EXPECT_EQ(typeid(*e), typeid(EffectSoundInstance));
    EXPECT_EQ(Pool().InactiveCount(impact), 2);

    auto again = Fetch(impact, 2);
    // Returned as 0 then 1 and handed out as 0 then 1: the shelf is a queue, not a stack.
    EXPECT_EQ(again[0], impacts[0]);
    EXPECT_EQ(again[1], impacts[1]);
    EXPECT_EQ(Pool().InactiveCount(impact), 0);
}

TEST_F(SoundPool, AReusedInstanceCarriesNothingOfItsLastUse) {
    // Impact instances: none wait at the start, so the one returned is the next one out.
    auto bank = MakeBank<ImpactSoundBank>("Loud");
    bank->SetClips({TestClip("Boom", 1.0f)});
    bank->LowPassFilter() = LowPassSoundBankFilter(800, 2.0f);
    auto& target = engine::SceneObject::Create("Target");
    auto first =
        ImpactSoundBankExtenstions::Play(bank, engine::Ref<engine::Transform>(&target.GetTransform()), 3.0f);
    // These values differ from the ones expected after reuse, such as a volume multiplier of 0.25
    // against 1, so a field the reset missed would show.
    first->SetLooping(true).SetPersistant(true).SetDelay(2.0f).SetVolumeMultiplier(0.25f);
    first->OnFinish([] {});
    const uint32_t uses = first->FetchCount();
    Frame();
    first->StopAndDestroy();

    // A direct fetch is needed here, because playing the bank would set clip and filter again and
    // hide leftovers.
    engine::Ref<SoundInstance> raw(&Pool().FetchFromPool(engine::TypeOf<ImpactSoundInstance>()));
    ASSERT_EQ(raw, first);  // the same object, in a new use
    EXPECT_EQ(first->FetchCount(), uses + 1);
    EXPECT_FALSE(first->IsLooping());
    EXPECT_FALSE(first->IsPersistant());
    EXPECT_EQ(first->CurrentDelay(), 0.0f);
    EXPECT_EQ(first->VolumeMultiplier(), 1.0f);
    EXPECT_EQ(first->Clip(), nullptr);
    EXPECT_TRUE(first->Filters().empty());
    EXPECT_EQ(first->CurrentPositionMode(), SoundInstance::PositionMode::TwoDimensional);
    EXPECT_EQ(first->FollowTransform(), nullptr);
    // The component stays on the object between uses and is merely disabled.
    EXPECT_FALSE(first->Owner().Get<engine::AudioLowPassFilter>()->IsEnabled());
    EXPECT_EQ(first->GetTransform().Position(), (engine::Vec3{}));
}

TEST_F(SoundPool, ASceneChangeStopsEverySoundNotMarkedPersistent) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClips({TestClip("Music", 30.0f)});
    auto kept = EffectSoundBankExtenstions::Play(bank);
    kept->SetPersistant(true);
    auto dropped = EffectSoundBankExtenstions::Play(bank);
    // Fetched but not started: the sweep goes by the persistent mark, not by whether a sound is
    // playing.
    auto fetchedOnly = bank->Fetch(Pool());
    Frame();

    LoadScene("Next Level");
    EXPECT_FALSE(kept->IsPooled());
    EXPECT_TRUE(dropped->IsPooled());
    EXPECT_TRUE(fetchedOnly->IsPooled());
    Frame();
    EXPECT_TRUE(kept->AudioSource()->IsPlaying());
    // Three left the stock of 15, so 12 waited; two came back, which gives the 14 below.
    EXPECT_EQ(Pool().ActiveCount(), 1);
    // The pool itself survives the load, with the two stopped sounds back on its shelf.
    EXPECT_EQ(RuntimeSoundPool::Instance()->InactiveCount(), 14);
}

TEST_F(SoundPool, OnlyPlayingSoundsHoldAVoice) {
    auto bank = MakeBank<EffectSoundBank>();
    bank->SetClips({TestClip("Tick", 0.25f)});
    for (int i = 0; i < 4; ++i) EffectSoundBankExtenstions::Play(bank);
    // Play itself binds no voice; the next frame does.
    EXPECT_EQ(engine::Audio::BoundSourceCount(), 0);
    Frame();
    EXPECT_EQ(engine::Audio::BoundSourceCount(), 4);
    // These frames have to outlast the 0.25 second clip, after which both the voices and the
    // instances are free again.
    Frames(4);
    EXPECT_EQ(engine::Audio::BoundSourceCount(), 0);
    EXPECT_EQ(Pool().ActiveCount(), 0);
}

}  // namespace
}  // namespace SoundManager
