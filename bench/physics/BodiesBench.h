#pragma once
// Shared by the physics benchmark program's files.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <utility>

#include "bench/support/Ratios.h"

namespace bench {

// A scene of components. One lives at a time, since each owns the one physics world; asking
// for another key destroys the current one first.
struct LiveScene {
    virtual ~LiveScene() = default;
};

LiveScene* CurrentScene(const std::string& key);
void ReplaceScene(const std::string& key, std::unique_ptr<LiveScene> scene);

template <class S, class... Args>
S& UseScene(const std::string& key, Args&&... args) {
    if (LiveScene* s = CurrentScene(key)) return static_cast<S&>(*s);
    ReplaceScene("", nullptr);
    auto made = std::make_unique<S>(std::forward<Args>(args)...);
    S& out = *made;
    ReplaceScene(key, std::move(made));
    return out;
}

// Bare Bullet's side of an overlap query: the objects touching `query`, each once, up to 64.
struct RawOverlaps final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    const btCollisionObject* found[64];
    int count = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        for (int i = 0; i < count; ++i)
            if (found[i] == other) return 0;
        if (count < 64) found[count++] = other;
        return 0;
    }
};

// The bodies benchmarks' lines of the report.
void PrintBodyRatios(const Times& times);

}  // namespace bench
