/*
 * Moves sound instances between two states: waiting on the shelf of their exact class, or listed
 * as active. A fetch takes the front of the shelf, after making an instance if the shelf is empty,
 * and a return files the sound at the back. A change of the active scene goes through the active
 * list and asks what is not persistent to stop.
 */
#include "sound/RuntimeSoundPool.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Error.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "sound/EffectSoundInstance.h"

namespace SoundManager {

void RuntimeSoundPool::OnCreate() {
    AutoSingletonBehaviour::OnCreate();
    engine::MarkPersistent(Owner());
    engine::SceneManager::ActiveSceneChanged().Connect(engine::Ref<RuntimeSoundPool>(this),
                                                       &RuntimeSoundPool::OnActiveSceneChanged);
    _activeInstances.reserve(64);
    _stopScratch.reserve(64);
    for (int32_t i = 0; i < kInitialEffectInstances; ++i) ExpandPool<EffectSoundInstance>();
}

void RuntimeSoundPool::OnActiveSceneChanged(engine::Scene /*from*/, engine::Scene /*to*/) {
    StopNonPersistantSounds();
}

RuntimeSoundPool::ClassShelf& RuntimeSoundPool::ShelfFor(const engine::TypeInfo& type) {
    for (auto& shelf : _inactiveInstances)
        if (shelf.type == &type) return shelf;
    // Adding a shelf can move the existing ones in memory, so a shelf reference must not be held
    // across a call that may file a new class.
    ClassShelf& shelf = _inactiveInstances.emplace_back();
    shelf.type = &type;
    shelf.waiting.reserve(kInitialEffectInstances + 1);
    return shelf;
}

void RuntimeSoundPool::ExpandPool(const engine::TypeInfo& type) {
    const engine::ComponentType* componentType = type.GetComponentType();
    if (!componentType || !componentType->CanCreate() || !engine::TypeOf<SoundInstance>().IsAssignableFrom(type))
        throw engine::ArgumentError("Not a sound instance class that can be made: " + type.FullName());
    engine::SceneObject& object = engine::SceneObject::Create(type.Name());
    object.GetTransform().SetParent(&GetTransform(), engine::KeepWorld::No);
    object.GetTransform().SetPosition(engine::Vec3{});
    // Switched off before the component is added, so the new instance begins in the waiting state.
    object.SetActive(false);
    auto& sound = dynamic_cast<SoundInstance&>(object.Add(*componentType));
    sound.Reset();
    ShelfFor(type).waiting.push_back(engine::Ref<SoundInstance>(sound));
}

SoundInstance& RuntimeSoundPool::FetchFromPool(const engine::TypeInfo& type) {
    ClassShelf& shelf = ShelfFor(type);
    // Instances destroyed behind the pool's back are forgotten.
    std::erase_if(shelf.waiting, [](const engine::Ref<SoundInstance>& s) { return !s; });
    if (shelf.waiting.empty()) ExpandPool(type);
    ClassShelf& filled = ShelfFor(type);
    // This refers to the instance itself, not to its slot on the shelf, so it stays valid when the
    // slot is erased below.
    SoundInstance& sound = filled.waiting.front().Get();
    _activeInstances.push_back(filled.waiting.front());
    filled.waiting.erase(filled.waiting.begin());
    sound.OnFetchedFromPool(this);
    sound.Owner().SetActive(true);
    return sound;
}

void RuntimeSoundPool::ReturnToPool(const engine::TypeInfo& asType, SoundInstance& sound) {
    const engine::Ref<SoundInstance> handle(sound);
    const auto it = std::find(_activeInstances.begin(), _activeInstances.end(), handle);
    if (it != _activeInstances.end()) _activeInstances.erase(it);
    sound.OnReturnedToPool();
    sound.Owner().SetName(asType.Name());
    // The shelf follows the object's real class; asType gives the object its name and serves as
    // the shelf only when no type information is found.
    const engine::TypeInfo* exact = engine::TypeOfInstance(sound);
    ShelfFor(exact ? *exact : asType).waiting.push_back(handle);
    sound.Owner().SetActive(false);
}

void RuntimeSoundPool::StopNonPersistantSounds() {
    // Works on a copy because a sound that returns to the pool while being stopped is erased from
    // _activeInstances, which would upset a loop over that list.
    _stopScratch.assign(_activeInstances.begin(), _activeInstances.end());
    for (size_t i = 0; i < _stopScratch.size(); ++i) {
        SoundInstance* sound = _stopScratch[i].TryGet();
        // Checked at each turn, since stopping an earlier sound may already have ended or returned
        // this one.
        if (sound && !sound->IsPersistant() && !sound->IsPooled()) sound->StopAndDestroy();
    }
    _stopScratch.clear();
}

int32_t RuntimeSoundPool::InactiveCount() const {
    size_t n = 0;
    // Destroyed instances still count here until the next fetch of their class drops them.
    for (const auto& shelf : _inactiveInstances) n += shelf.waiting.size();
    return static_cast<int32_t>(n);
}

int32_t RuntimeSoundPool::InactiveCount(const engine::TypeInfo& type) const {
    for (const auto& shelf : _inactiveInstances)
        if (shelf.type == &type) return static_cast<int32_t>(shelf.waiting.size());
    return 0;
}

}  // namespace SoundManager
