// The achievement kinds: the shipped templates, each family's progress at its boundaries, the
// shotgun window and the medals' order over one save pass.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameplayTestSupport.h"
#include "StateFixture.h"
#include "game/state/LocalizationHelper.h"
#include "game/state/SaveSystem.h"
#include "platform/core/Time.h"

namespace state_test {
namespace {

using gameplay_test::AsDamage;
using gameplay_test::AsPart;
using gameplay_test::FakeDamage;
using gameplay_test::FakePart;
using gameplay_test::SetField;
using namespace Game;

// The cast also accepts a type derived from T, and a null pointer gives false. Each instantiation
// is a plain function, so the template table can keep one per row as a function pointer.
template <class T>
bool Is(const Achievement* a) {
    return dynamic_cast<const T*>(a) != nullptr;
}

// A file that can't be opened gives an empty string instead of an error, so the caller has to
// check the text before using it.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The slot lambdas capture the fixture and read barrel, kickedGrenade and held when they are
// called. A test can therefore change these fields after SetUp, and the next kill sees the new
// value.
class Achievements : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        // This cast and the one below are valid only while the damage and part reaching the slots
        // are a FakeDamage and a FakePart, as Kill passes them. A kill raised with another Damage
        // object would be read with the wrong layout.
        slots->damageTypeName = [](const Damage& d) { return reinterpret_cast<const FakeDamage&>(d).type; };
        slots->isHeadHit = [](const IEnemyPart* p) { return reinterpret_cast<const FakePart*>(p)->head; };
        // The match is by address, so the field has to be set before the kill that should count.
        // While it is null, a null source compares equal to it; the same holds for kickedGrenade.
        slots->isExplodingBarrel = [this](const engine::Component* c) { return c == barrel; };
        slots->isKickedGrenade = [this](const engine::Component* c) { return c == kickedGrenade; };
        slots->heldObjectTypeName = [this] { return std::string_view(held); };
        Start("Melee Level");
    }
    // The returned reference belongs to the scene object, so tests don't free it. The persistent
    // mark is set before the component is added, while the required value is written after Add
    // returns, so nothing that runs during Add can see it.
    template <class T>
    T& Make(const std::string& name, int32_t required, bool persistent = false) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        if (persistent) engine::MarkPersistent(o);
        T& a = o.Add<T>();
        // The field is declared on the base class, so SetField is given Achievement and not T. A
        // field of the kind itself, such as _requiredTime, needs the derived type there.
        SetField<Achievement>(a, "_requiredValue", required);
        return a;
    }
    // The kill goes straight to one achievement, so others alive in the same test don't see it.
    // The enemy is null, which limits this to kinds that decide from part, damage and source. Both
    // fakes live on the stack and are gone once the call returns.
    void Kill(Achievement& a, std::string_view type, bool head = false, engine::Component* source = nullptr) {
        FakeDamage damage{type};
        FakePart part{head};
        a.OnEnemyKilled(nullptr, AsPart(part), AsDamage(damage), source);
    }
    // Leaves a save record under the name by way of a temporary achievement. That one is destroyed
    // at once, so the achievement later made with the same name is the only live one.
    void Store(const std::string& name, int32_t progress) {
        TestAchievement& a = MakeAchievement(name, progress, progress);
        SaveSystem::SaveAchievementProgress(a);
        engine::DestroyNow(engine::Ref<engine::Object>(&a.Owner()));
    }

    const engine::Component* barrel = nullptr;
    const engine::Component* kickedGrenade = nullptr;
    std::string held;
};

// Takes each template the whole way: text from disk, registration as an asset, load, then an
// instance whose name, kind, target and display text are compared with the row.
TEST_F(Achievements, ShippedTemplatesCarryTheirKindsTargetsAndDisplayNames) {
    const struct {
        const char* name;
        bool (*is)(const Achievement*);
        int32_t required;
        float time;
    } cases[] = {
        {"Beat a level in under 45 seconds", Is<CompleteLevelsUnderTimeAchievement>, 1, 45},
        {"Beat 3 levels in under 45 seconds", Is<CompleteLevelsUnderTimeAchievement>, 3, 45},
        {"Beat 6 levels in under 45 seconds", Is<CompleteLevelsUnderTimeAchievement>, 6, 45},
        {"Beat 9 levels in under 45 seconds", Is<CompleteLevelsUnderTimeAchievement>, 9, 45},
        {"Beat 3 levels in under 30 seconds", Is<CompleteLevelsUnderTimeAchievement>, 3, 30},
        {"Beat a level without killing anyone", Is<CompleteLevelsWithoutKillingAchievement>, 1, 0},
        {"Beat 5 levels with feet only", Is<CompleteLevelsWithFeetOnlyAchievement>, 5, 0},
        {"Destroy 75 toilets", Is<DestroyToiletsAchievement>, 75, 0},
        {"Die 30 times", Is<PlayerDeathsAchievement>, 30, 0},
        {"Drink 10 beverages", Is<DrinkBeveragesAchievement>, 10, 0},
        {"Earn 5 medals", Is<EarnMedalsAchievement>, 5, 0},
        {"Earn 10 medals", Is<EarnMedalsAchievement>, 10, 0},
        {"Earn 15 medals", Is<EarnMedalsAchievement>, 15, 0},
        {"Get 10 headshots in a single level", Is<GetHeadshotsInLevelAchievement>, 10, 0},
        {"Get 50 headshots", Is<GetHeadshotsAchievement>, 50, 0},
        {"Kick 100 enemies", Is<KickEnemiesAchievement>, 100, 0},
        {"Kill 100 enemies", Is<KillEnemiesAchievement>, 100, 0},
        {"Kill 50 enemies with doors", Is<KillEnemiesWithDoorsAchievement>, 50, 0},
        {"Kill 50 roaches", Is<KillRoachesAchievement>, 50, 0},
        {"Kill 75 enemies with barrels", Is<KillEnemiesWithBarrelsAchievement>, 75, 0},
        {"Kill an enemy by kicking a grenade", Is<KillAnEnemyByKickingAGrenadeAchievement>, 1, 0},
        {"Kill 3 enemies with a single shotgun blast", Is<KillEnemiesWithASingleShotgunBlastAchievement>, 3, 0},
        {"Open 100 doors", Is<OpenDoorsAchievement>, 100, 0},
        {"Shoot 300 bullets", Is<FireBulletsAchievement>, 300, 0},
        {"Throw away 20 weapons", Is<ThrowWeaponsAchievement>, 20, 0},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("Achievements/") + c.name + ".template";
        const std::string text = ReadAsset(path);
        // Unreadable files arrive here as empty text. Stopping now reports the path, where going
        // on would register an empty asset.
        ASSERT_FALSE(text.empty()) << path;
        engine::Assets::AddFile(path, text);
        const engine::Ref<engine::Template> t = engine::Assets::Load<engine::Template>(path);
        ASSERT_TRUE(t) << path;
        const engine::Ref<Achievement> a = t->Instantiate<Achievement>(engine::Vec3{}, engine::Quat::Identity());
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->Name(), c.name);
        EXPECT_TRUE(c.is(a.TryGet())) << c.name;
        EXPECT_EQ(a->RequiredValue(), c.required) << c.name;
        // Only the timed kind has a time limit, so the 0 in the time column of the other rows is
        // never compared.
        if (auto* timed = dynamic_cast<CompleteLevelsUnderTimeAchievement*>(a.TryGet())) {
            // The field is reached through its reflected name, and the address comes back untyped.
            // The cast to float has to follow the declared type of _requiredTime.
            const engine::FieldInfo* f = engine::TypeOf<CompleteLevelsUnderTimeAchievement>().FindField("_requiredTime");
            EXPECT_EQ(*static_cast<const float*>(f->Address(static_cast<const void*>(timed))), c.time) << c.name;
        }
        // A name whose localized text equals the name itself fails here, so a new template needs a
        // display text that differs from its key.
        EXPECT_NE(LocalizationHelper::LocalizeAchievement(c.name), c.name) << c.name;
    }
}

// Each row pairs a kind with the one GameStats counter it should follow, as a pointer to member,
// so a single loop can write the counter and read the progress. All nine achievements stay alive
// throughout.
TEST_F(Achievements, LifetimeCountersReadTheStoredPlayerRecordClamped) {
    const struct {
        Achievement* a;
        int32_t GameStats::*counter;
    } cases[] = {
        {&Make<DrinkBeveragesAchievement>("a", 10), &GameStats::BeveragesDrunk},
        {&Make<FireBulletsAchievement>("b", 10), &GameStats::BulletsFired},
        {&Make<GetHeadshotsAchievement>("c", 10), &GameStats::Headshots},
        {&Make<KickEnemiesAchievement>("d", 10), &GameStats::EnemiesKicked},
        {&Make<KillEnemiesAchievement>("e", 10), &GameStats::EnemiesKilled},
        {&Make<KillRoachesAchievement>("f", 10), &GameStats::RoachesKilled},
        {&Make<OpenDoorsAchievement>("g", 10), &GameStats::DoorsOpened},
        {&Make<PlayerDeathsAchievement>("h", 10), &GameStats::PlayerDeaths},
        {&Make<ThrowWeaponsAchievement>("i", 10), &GameStats::WeaponsThrown},
    };
    for (const auto& c : cases) {
        // The target is 10 in all rows. The pairs cover nothing stored, one short of the target,
        // the exact target, and far past it, where 250 reads as 10.
        for (const auto& [stored, progress] : {std::pair{0, 0}, {9, 9}, {10, 10}, {250, 10}}) {
            // The store is emptied for each pair, so the progress read comes from this value alone
            // and not from a sum with the pairs before it.
            SaveSystem::ClearPlayerSaves();
            LevelStats run;
            run.GameStats.*(c.counter) = stored;
            SaveSystem::IncrementAndSavePlayerStats(run);
            EXPECT_EQ(c.a->GetCurrentProgress(), progress) << c.a->Name() << " " << stored;
            // IsComplete gets the expected clamped value, not the raw count: for 250 stored it is
            // asked about 10.
            EXPECT_EQ(c.a->IsComplete(progress), progress == 10);
        }
        // The running level's counts are not read: only the stored record.
        SaveSystem::ClearPlayerSaves();
        EXPECT_EQ(c.a->GetCurrentProgress(), 0);
    }
}

TEST_F(Achievements, LevelCountsTakeGameplayRecordsOfThisVersionInclusiveOfTheTime) {
    auto& under45 = Make<CompleteLevelsUnderTimeAchievement>("Beat 3 levels in under 45 seconds", 3);
    SetField<CompleteLevelsUnderTimeAchievement>(under45, "_requiredTime", 45.0f);
    auto& feet = Make<CompleteLevelsWithFeetOnlyAchievement>("feet", 2);
    auto& pacifist = Make<CompleteLevelsWithoutKillingAchievement>("pacifist", 2);
    // Builds the record of one finished level. The three values are the ones the three
    // achievements judge: time, feet only, and number of kills.
    auto run = [](float time, bool feetOnly, int32_t kills) {
        LevelStats s;
        s.LevelTime = time;
        s.FeetOnly = feetOnly;
        s.GameStats.EnemiesKilled = kills;
        return s;
    };
    SaveSystem::SaveLevelCompletion(CatalogueLevel(0), run(45.0f, true, 0));   // exactly the limit
    SaveSystem::SaveLevelCompletion(CatalogueLevel(2), run(30.0f, false, 2));  // not in the build: counts
    SaveSystem::SaveLevelCompletion(CatalogueLevel(5), run(10.0f, true, 0));   // story: never counts
    // Level 0 satisfies all three kinds. Level 2 adds only to the timed one, as it was not feet
    // only and had 2 kills. The story level adds nothing, which leaves 2, 1 and 1.
    EXPECT_EQ(under45.GetCurrentProgress(), 2);
    EXPECT_EQ(feet.GetCurrentProgress(), 1);
    EXPECT_EQ(pacifist.GetCurrentProgress(), 1);
    SaveSystem::SaveLevelCompletion(CatalogueLevel(3), run(45.5f, true, 0));
    // At 45.5 s the run is over the 45 s limit, so the timed count stays at 2 while the other two
    // kinds each gain one.
    EXPECT_EQ(under45.GetCurrentProgress(), 2);
    EXPECT_EQ(feet.GetCurrentProgress(), 2);
    EXPECT_EQ(pacifist.GetCurrentProgress(), 2);
    // Records of another version read as none.
    engine::AppVersion::Set("2.0");
    EXPECT_EQ(under45.GetCurrentProgress(), 0);
    // 4 gameplay levels are available in this build.
    EXPECT_TRUE(Make<CompleteLevelsWithFeetOnlyAchievement>("four", 4).IsPossibleInCurrentBuild());
    // A target is possible only up to the number of available gameplay levels: 4 of 4 passes
    // above, 5 and 9 do not.
    EXPECT_FALSE(Make<CompleteLevelsWithFeetOnlyAchievement>("five", 5).IsPossibleInCurrentBuild());
    EXPECT_FALSE(Make<CompleteLevelsUnderTimeAchievement>("nine", 9).IsPossibleInCurrentBuild());
}

TEST_F(Achievements, ContinuingCountersGoOnFromStoredProgressClamped) {
    // The records must carry exactly the names given to Make below, because the achievements
    // continue from them. The barrels get no record on purpose.
    Store("Destroy 75 toilets", 70);
    Store("Kill 50 enemies with doors", 49);
    auto& toilets = Make<DestroyToiletsAchievement>("Destroy 75 toilets", 75);
    auto& doors = Make<KillEnemiesWithDoorsAchievement>("Kill 50 enemies with doors", 50);
    auto& barrels = Make<KillEnemiesWithBarrelsAchievement>("Kill 75 enemies with barrels", 75);
    Frames();  // stored progress is loaded before the first frame
    // Six more on top of the stored 70 would be 76, and the count stops at the target of 75.
    for (int i = 0; i < 6; ++i) toilets.OnToiletBroken();
    EXPECT_EQ(toilets.GetCurrentProgress(), 75);

    engine::SceneObject& barrelObject = engine::SceneObject::Create("Barrel");
    // The slot compares component addresses, so the field has to hold the same transform that is
    // passed as the kill's source.
    barrel = &barrelObject.GetTransform();
    Kill(barrels, "Explosion", false, &barrelObject.GetTransform());  // counts
    Kill(barrels, "Explosion");                                        // not a barrel
    Kill(barrels, "Bullet", false, &barrelObject.GetTransform());      // not an explosion
    EXPECT_EQ(barrels.GetCurrentProgress(), 1);  // no record: from 0
    // A kick leaves the stored 49 alone. The first door kill then reaches 50 and the second is cut
    // off by the target.
    Kill(doors, "Kick");
    EXPECT_EQ(doors.GetCurrentProgress(), 49);
    Kill(doors, "Door");
    Kill(doors, "Door");
    EXPECT_EQ(doors.GetCurrentProgress(), 50);
}

// These kinds are all or nothing: progress stays 0 until the feat is done and then reads 1,
// whatever the required value says.
TEST_F(Achievements, SingleLevelFeats) {
    auto& heads = Make<GetHeadshotsInLevelAchievement>("heads", 3);
    EXPECT_FALSE(heads.ShowProgressBar());
    // Of these four kills two count. The kick fails on its damage type and the third kill is not a
    // head hit, so one more bullet to the head is needed to reach 3.
    Kill(heads, "Bullet", true);
    Kill(heads, "Kick", true);
    Kill(heads, "Bullet", false);
    Kill(heads, "Bullet", true);
    EXPECT_EQ(heads.GetCurrentProgress(), 0);
    Kill(heads, "Bullet", true);
    EXPECT_EQ(heads.GetCurrentProgress(), 1);
    // One is complete here although the required value is 3, since progress reports the feat and
    // not the number of headshots.
    EXPECT_TRUE(heads.IsComplete(1));

    auto& grenade = Make<KillAnEnemyByKickingAGrenadeAchievement>("grenade", 1);
    engine::SceneObject& thrown = engine::SceneObject::Create("Thrown Grenade");
    engine::SceneObject& kicked = engine::SceneObject::Create("Kicked Grenade");
    kickedGrenade = &kicked.GetTransform();
    // Each of these meets one half of the condition: an explosion from a grenade that was not
    // kicked, then a hit by the kicked grenade that is no explosion. Both halves must hold in the
    // same kill.
    Kill(grenade, "Explosion", false, &thrown.GetTransform());
    Kill(grenade, "Kick", false, &kicked.GetTransform());
    EXPECT_EQ(grenade.GetCurrentProgress(), 0);
    Kill(grenade, "Explosion", false, &kicked.GetTransform());
    EXPECT_EQ(grenade.GetCurrentProgress(), 1);
}

TEST_F(Achievements, ShotgunKillsWithinTheWindowOfGameTimeAreOneBlast) {
    const double frame = 1.0 / 64.0;  // shorter than the 0.02 s window
    // Fixed steps are switched off, so time advances by exactly n frames of 0.015625 s.
    auto run = [this, frame](int n) { h.Run(n, {.unscaled = frame, .fixedSteps = 0}); };
    auto& blast = Make<KillEnemiesWithASingleShotgunBlastAchievement>("blast", 3);
    // A new achievement gets one frame before its first kill; the cases below do the same.
    run(1);
    held = "Shotgun";
    // All three kills fall in one frame, so no time passes between them. The result is read after
    // one further frame.
    for (int i = 0; i < 3; ++i) Kill(blast, "Bullet");
    run(1);
    EXPECT_EQ(blast.GetCurrentProgress(), 1);

    auto& late = Make<KillEnemiesWithASingleShotgunBlastAchievement>("late", 3);
    run(1);
    Kill(late, "Bullet");
    Kill(late, "Bullet");
    // Three frames are 0.046875 s, more than twice the window, so the third kill can't join the
    // first two.
    run(3);  // about 0.05 s
    Kill(late, "Explosion");
    run(2);
    EXPECT_EQ(late.GetCurrentProgress(), 0);

    // Slow motion stretches the window: the timer runs on scaled time.
    auto& slow = Make<KillEnemiesWithASingleShotgunBlastAchievement>("slow", 3);
    run(1);
    slots->bulletTimeScale = [] { return std::optional<float>(0.25f); };
    // The scale needs a frame to take effect. The check below stops the test if it has not, as the
    // kills would then be timed at normal speed.
    run(1);
    ASSERT_EQ(engine::Time::Scale(), 0.25f);
    Kill(slow, "Bullet");
    Kill(slow, "Bullet");
    // These are the same three frames as in the late case, but at a scale of 0.25 they last about
    // 0.0117 s of game time. That is inside the 0.02 s window, so the third kill still counts.
    run(3);
    Kill(slow, "Bullet");
    run(1);
    EXPECT_EQ(slow.GetCurrentProgress(), 1);
    slots->bulletTimeScale = nullptr;

    held = "Pistol";
    auto& pistol = Make<KillEnemiesWithASingleShotgunBlastAchievement>("pistol", 3);
    run(1);
    // The kills match the first case exactly; only the held weapon differs, and that alone keeps
    // the progress at 0.
    for (int i = 0; i < 3; ++i) Kill(pistol, "Bullet");
    run(1);
    EXPECT_EQ(pistol.GetCurrentProgress(), 0);
}

TEST_F(Achievements, MedalsCountWhatTheSameSavePassStoredBeforeThem) {
    GameplayManager::ConnectSlots();
    // The achievements are created in the order door, larger medal, smaller medal. The order in
    // which the save pass handles them is therefore not simply the order of creation.
    auto& door = Make<OpenDoorsAchievement>("Open a door", 1, true);
    auto& three = Make<EarnMedalsAchievement>("Earn 3 medals", 3, true);
    auto& one = Make<EarnMedalsAchievement>("Earn a medal", 1, true);
    // Adds a shoe to the live config. A medal's progress comes from the achievements listed in
    // these shoes, counted once per shoe, so the door counts twice below.
    auto shoe = [this](const std::string& name, std::vector<engine::Ref<Achievement>> needs) {
        engine::Ref<ShoeType> s = engine::Assets::CreateDataAsset<ShoeType>(name);
        s->AchievementsRequiredToUnlock = std::move(needs);
        configRef->Shoes.push_back(s);
    };
    shoe("Shoe X", {engine::Ref<Achievement>(&three), engine::Ref<Achievement>(&one), engine::Ref<Achievement>(&door)});
    shoe("Shoe Y", {engine::Ref<Achievement>(&door)});
    engine::SceneObject::Create("Gameplay Manager").Add<GameplayManager>();

    LevelStats run;
    run.GameStats.DoorsOpened = 1;
    // This one call stores the run and also updates the achievements; no frame runs before the
    // checks.
    SaveSystem::IncrementAndSavePlayerStats(run);
    // The doors first (the run counted once stored), then the smaller medal, then the larger,
    // which counts X's door, Y's door and the smaller medal.
    EXPECT_EQ(SaveSystem::GetAchievementSave(door)->Progress, 1);
    // The two door entries already exceed this medal's target of 1, so its progress is clamped to
    // 1. If the larger medal were handled before it, that one would find just the two doors and
    // store 2.
    EXPECT_EQ(SaveSystem::GetAchievementSave(one)->Progress, 1);
    EXPECT_EQ(SaveSystem::GetAchievementSave(three)->Progress, 3);
}

}  // namespace
}  // namespace state_test
