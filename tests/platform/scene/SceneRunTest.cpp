// A scene built in code runs for many frames: spawned clones live out their routines and
// timers, and the hook order and the destruction timing hold for every one of them.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Time.h"
#include "platform/scene/Clone.h"
#include "platform/scene/testing.h"

using engine::SceneObject;
using engine::Time;

namespace {

struct Life {
    int created = -1, first = -1, destroyed = -1, frames = 0, lates = 0;
    bool orderBroken = false;
};
std::map<int, Life>& Lives() {
    static std::map<int, Life> lives;
    return lives;
}
int g_nextBullet = 0;

engine::Routine ExpireAfter(engine::Ref<engine::Component> self, float seconds) {
    co_yield engine::WaitSeconds{seconds};
    if (self) engine::Destroy(&self->Owner());
}

class Bullet : public engine::Behaviour {
public:
    int id = -1;

protected:
    void OnCreate() override {
        id = g_nextBullet++;
        Lives()[id].created = Time::FrameCount();
        StartRoutine(ExpireAfter(this, 0.25f));
        engine::DestroyAfter(&Owner(), 1.0f);  // a backstop that must not fire twice
    }
    void OnFirstFrame() override {
        Life& l = Lives()[id];
        l.first = Time::FrameCount();
        l.orderBroken |= l.frames != 0;
    }
    void OnFrame() override {
        Life& l = Lives()[id];
        l.orderBroken |= l.first < 0;
        ++l.frames;
        GetTransform().Translate({0, 0, Time::Step()}, engine::Space::Self);
    }
    void OnLateFrame() override { ++Lives()[id].lates; }
    void OnDestroyed() override {
        Life& l = Lives()[id];
        l.orderBroken |= l.destroyed >= 0;
        l.destroyed = Time::FrameCount();
    }
};

class Spawner : public engine::Behaviour {
public:
    engine::Ref<SceneObject> prototype;
    bool spawning = true;

protected:
    void OnFrame() override {
        if (!spawning || !prototype) return;
        SceneObject& copy = engine::Clone(*prototype, {0, 1, 0}, engine::Quat::Identity());
        copy.SetActive(true);
    }
};

TEST(SceneRun, ManyFramesOfSpawnedClonesKeepTheirTiming) {
    engine::testing::Harness h;
    engine::testing::ScopedLogCapture log;
    Lives().clear();
    g_nextBullet = 0;
    const size_t handlesBefore = engine::detail::HandleTable::LiveCount();

    auto& prototype = SceneObject::Create("bullet");
    prototype.SetActive(false);
    prototype.Add<Bullet>();
    auto& spawner = SceneObject::Create("spawner").Add<Spawner>();
    spawner.prototype = &prototype;

    const engine::FrameOptions frame{.unscaled = 0.0625};
    h.Run(300, frame);
    spawner.spawning = false;
    h.Run(40, frame);

    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(Lives().size(), 300u);  // one per frame, from the first
    for (const auto& [id, l] : Lives()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(l.orderBroken);
        EXPECT_EQ(l.first, l.created + 1);
        EXPECT_EQ(l.destroyed, l.created + 4);  // 0.25 s of 0.0625 s frames
        EXPECT_EQ(l.frames, 4);
        EXPECT_EQ(l.lates, 3);  // doomed in its last frame's routine phase
    }
    EXPECT_EQ(engine::FindAll<Bullet>(engine::Inactive::Include).size(), 1u);  // the prototype
    // Only the prototype, the spawner and their components and routines hold handles now.
    EXPECT_EQ(engine::detail::HandleTable::LiveCount(), handlesBefore + 6);
}

}  // namespace
