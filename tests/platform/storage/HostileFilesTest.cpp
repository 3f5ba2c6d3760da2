// Files a careless or hostile player might hand the game: each must load what it can, say
// what it could not, and never crash, hang or lose other data.
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/SceneFile.h"
#include "platform/core/testing.h"
#include "platform/scene/Clone.h"
#include "platform/scene/testing.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/testing.h"

namespace {

using namespace engine;

// Runs `work` on a thread with a phone main thread's stack.
void RunWithStack(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

constexpr size_t kPhoneStack = 1 << 20;

// Objects 1..n, each the child of the one before, in the writer's order or reversed.
std::string Chain(int n, bool reversed) {
    std::string s = "{\"objects\":[";
    for (int k = 0; k < n; ++k) {
        const int i = reversed ? n - k : k + 1;
        if (k) s += ',';
        s += "{\"id\":" + std::to_string(i) + ",\"name\":\"n\",\"parent\":" + std::to_string(i - 1) + "}";
    }
    return s + "]}";
}

size_t ChainDepth(const SceneObject& root) {
    size_t depth = 1;
    for (const Transform* t = &root.GetTransform(); t->ChildCount() == 1; t = &t->Child(0)) ++depth;
    return depth;
}

TEST(HostileFiles, DeepChainsLoadWriteCloneAndDestroyOnAPhoneStack) {
    constexpr int kDepth = 100000;
    for (bool reversed : {false, true}) {
        const std::string text = Chain(kDepth, reversed);
        RunWithStack(kPhoneStack, [&] {
            engine::testing::Harness h;
            auto data = SceneFile::Parse(text, "deep.scene");
            ASSERT_NE(data, nullptr);
            auto roots = SceneFile::Build(*data, h.StartingScene());
            ASSERT_EQ(roots.size(), 1u);
            SceneObject* root = roots[0].TryGet();
            EXPECT_EQ(ChainDepth(*root), static_cast<size_t>(kDepth));
            // The deepest object's world pose reads through the whole chain.
            const Transform* tip = &root->GetTransform();
            while (tip->ChildCount()) tip = &tip->Child(0);
            root->GetTransform().SetLocalPosition({1, 0, 0});
            EXPECT_EQ(tip->Position().x, 1.0f);

            SceneObject* written[] = {root};
            const std::string out = SceneFile::Write(written);
            EXPECT_EQ(SceneFile::Parse(out, "again.scene") != nullptr, true);
            SceneObject& copy = Clone(*root);
            EXPECT_EQ(ChainDepth(copy), static_cast<size_t>(kDepth));
            EXPECT_NE(root->FindInChildren<Transform>(), nullptr);
            DestroyNow(Ref<Object>(&copy));
            DestroyNow(Ref<Object>(root));
        });
    }
}

}  // namespace
