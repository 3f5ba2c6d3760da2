#pragma once
// The runtime sound pool: owns every sound instance of the run, hands them out by exact
// class, takes them back and keeps them for reuse. Made on first use on its own object, kept
// across scene loads; when the active scene changes it stops every sound that is not marked
// persistent.
//
// Each instance sits on its own child object of the pool; waiting instances have their
// object switched off, so they get no updates and hold no audio voice. The pool starts with
// 15 effect instances and never shrinks: a class has as many instances as were ever out at
// once.
#include <cstdint>
#include <vector>

#include "framework/engine/Singleton.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneTypes.h"
#include "sound/SoundInstance.h"

namespace SoundManager {

class RuntimeSoundPool : public Framework::AutoSingletonBehaviour<RuntimeSoundPool>, public ISoundPool {
    ENGINE_TYPE_NO_MEMBERS(RuntimeSoundPool, engine::Behaviour, "SoundManager.RuntimeSoundPool");

public:
    static constexpr int32_t kInitialEffectInstances = 15;

    RuntimeSoundPool() = default;

    using ISoundPool::FetchFromPool;
    using ISoundPool::ReturnToPool;
    SoundInstance& FetchFromPool(const engine::TypeInfo& type) override;
    void ReturnToPool(const engine::TypeInfo& asType, SoundInstance& sound) override;

    // Stops every handed-out sound that is not persistent, in hand-out order.
    void StopNonPersistantSounds();

    // Makes one new waiting instance of `type` (a concrete sound instance class).
    void ExpandPool(const engine::TypeInfo& type);
    template <class T>
    void ExpandPool() {
        ExpandPool(engine::TypeOf<T>());
    }

    // What the pool holds now.
    int32_t ActiveCount() const { return static_cast<int32_t>(_activeInstances.size()); }
    int32_t InactiveCount() const;
    int32_t InactiveCount(const engine::TypeInfo& type) const;
    const std::vector<engine::Ref<SoundInstance>>& ActiveInstances() const { return _activeInstances; }

protected:
    void OnCreate() override;

private:
    struct ClassShelf {
        const engine::TypeInfo* type = nullptr;
        // Oldest first.
        std::vector<engine::Ref<SoundInstance>> waiting;
    };

    ClassShelf& ShelfFor(const engine::TypeInfo& type);
    void OnActiveSceneChanged(engine::Scene from, engine::Scene to);

    // Waiting instances filed by their exact class, each class in filing order.
    std::vector<ClassShelf> _inactiveInstances;
    // Handed out and not yet returned, in hand-out order.
    std::vector<engine::Ref<SoundInstance>> _activeInstances;
    std::vector<engine::Ref<SoundInstance>> _stopScratch;
};

}  // namespace SoundManager
