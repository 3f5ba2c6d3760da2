#pragma once
// Singletons: one reachable instance per type, kept in a static slot of the base for each
// concrete T (T is always the deriving class itself).
//
//   SingletonBehaviour<T>     a component; the first instance's creation hook fills the slot
//   AutoSingletonBehaviour<T> a component made on first use on a new object
//   AutoSingletonTemplate<T>  a component cloned on first use from a stored template
//   DataAssetSingleton<T>     a data asset loaded on first use
//   ProjectSettingsObject<T>  a data asset loaded on first use from a fixed settings path
//   Singleton<T>              a plain object made on first use
//
// The slots of the engine-object bases are handles: a destroyed instance reads as absent.
// Register T with its engine base, e.g. ENGINE_TYPE(Pool, engine::Behaviour, "Sound.Pool")
// or ENGINE_TYPE(GameConfig, engine::DataAsset, "Game.GameConfig"); the full name is the one
// the auto-created object is named after. Subclasses that override the creation or
// destruction hook call the base's. Main thread only.
#include <memory>
#include <string>

#include "framework/data/StringExtensions.h"
#include "framework/data/StringUtils.h"
#include "framework/engine/Runtime.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Clone.h"
#include "platform/scene/SceneObject.h"

namespace Framework {

template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    // The slot as it is: no search, no creation.
    static engine::Ref<T> Instance() { return _instance; }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    // The slot, filled first with the first active T in the loaded scenes when it is empty.
    static engine::Ref<T> FindInstance() {
        if (!_instance) _instance = engine::Ref<T>(engine::FindFirstActive<T>());
        return _instance;
    }

protected:
    SingletonBehaviour() = default;
    SingletonBehaviour(const SingletonBehaviour&) = default;

    void OnCreate() override {
        if (!_instance)
            _instance = engine::Ref<T>(static_cast<T*>(this));
        else if (_instance.TryGet() != static_cast<T*>(this))
            engine::Destroy(engine::Ref<engine::Object>(&Owner()));
    }
    void OnDestroyed() override {
        if (_instance.TryGet() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    inline static engine::Ref<T> _instance;
};

template <class T>
class AutoSingletonBehaviour : public engine::Behaviour {
public:
    // Made on first use on a new object named after T's full name, title-cased.
    static engine::Ref<T> Instance() {
        EnsureInstanceExists();
        return _instance;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static void EnsureInstanceExists() {
        if (!_instance && (!Runtime::IsEditor() || Runtime::IsPlaying())) CreateInstance();
    }

protected:
    AutoSingletonBehaviour() = default;
    AutoSingletonBehaviour(const AutoSingletonBehaviour&) = default;

    void OnCreate() override {
        if (_instance)
            engine::Destroy(engine::Ref<engine::Object>(&Owner()));
        else
            _instance = engine::Ref<T>(static_cast<T*>(this));
    }
    // Destroying the component takes its whole object with it.
    void OnDestroyed() override {
        if (_instance.TryGet() == static_cast<T*>(this)) {
            engine::Destroy(engine::Ref<engine::Object>(&Owner()));
            _instance.Reset();
        }
    }

private:
    static void CreateInstance() {
        engine::SceneObject& object =
            engine::SceneObject::Create(StringUtils::Titelize(engine::TypeOf<T>().FullName()));
        T& component = object.Add<T>();
        _instance = engine::Ref<T>(&component);
    }
    inline static engine::Ref<T> _instance;
};

template <class T>
class AutoSingletonTemplate : public engine::Behaviour {
public:
    // Cloned on first use from the template stored under T's short name, title-cased.
    static engine::Ref<T> Instance() {
        EnsureInstanceExists();
        return _instance;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static void EnsureInstanceExists() {
        if (!_instance && (!Runtime::IsEditor() || Runtime::IsPlaying())) CreateInstance();
    }

protected:
    AutoSingletonTemplate() = default;
    AutoSingletonTemplate(const AutoSingletonTemplate&) = default;

    void OnCreate() override {
        if (!_instance) {
            _instance = engine::Ref<T>(static_cast<T*>(this));
        } else if (_instance.TryGet() != static_cast<T*>(this)) {
            engine::Log::Info("Destroying additional SingletonBehaviour: " + engine::TypeOf<T>().FullName());
            engine::Destroy(engine::Ref<engine::Object>(&Owner()));
        }
    }
    void OnDestroyed() override {
        if (_instance.TryGet() == static_cast<T*>(this)) {
            engine::Destroy(engine::Ref<engine::Object>(&Owner()));
            _instance.Reset();
        }
    }

private:
    static void CreateInstance() {
        const engine::TypeInfo& type = engine::TypeOf<T>();
        engine::Ref<engine::Template> source =
            engine::Assets::Load<engine::Template>(StringUtils::Titelize(type.Name()));
        engine::Ref<T> stored;
        if (!source) stored = engine::Assets::Load<T>("");
        if (!source && !stored) {
            engine::Log::Error("Could not load AutoSingletonTemplate: " + type.FullName() +
                               " - Make sure it exists in the Resources directory.");
            return;
        }
        engine::Ref<engine::SceneObject> clone =
            source ? source->Instantiate(engine::Vec3{}, engine::Quat{})
                   : engine::Ref<engine::SceneObject>(&engine::Clone(stored->Owner()));
        T* component = clone ? clone->template Get<T>() : nullptr;
        if (!component) {
            engine::Log::Error("Could not load AutoSingletonTemplate: " + type.FullName() +
                               " - Template does not have the component.");
            return;
        }
        _instance = engine::Ref<T>(component);
        component->Owner().SetName(type.FullName());
    }
    inline static engine::Ref<T> _instance;
};

template <class T>
class DataAssetSingleton : public engine::DataAsset {
public:
    // Loaded on first use: the T stored under T's short name, else the first stored T. A
    // failed load logs an error and is tried again at the next read.
    static engine::Ref<T> Instance() {
        if (!_instance) {
            const engine::TypeInfo& type = engine::TypeOf<T>();
            _instance = engine::Assets::Load<T>(type.Name());
            if (!_instance) {
                std::vector<engine::Ref<T>> all = engine::Assets::LoadAll<T>();
                if (!all.empty()) _instance = all.front();
            }
            if (!_instance)
                engine::Log::Error("Could not load DataAssetSingleton: " + type.FullName() +
                                   " - Make sure it exists in a Resources directory.");
        }
        return _instance;
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    DataAssetSingleton() = default;

private:
    inline static engine::Ref<T> _instance;
};

template <class T>
class ProjectSettingsObject : public engine::DataAsset {
public:
    // T's short name title-cased, without a trailing "Settings": "Sound Manager".
    static const std::string& CATEGORY_NAME() {
        static const std::string name = [] {
            std::string n = StringUtils::Titelize(engine::TypeOf<T>().Name());
            n = StringExtensions::RemoveFromEnd(n, "Settings");
            return std::string(engine::text::TrimWhiteSpace(n));
        }();
        return name;
    }
    // "Assets/Resources/<category> Settings.asset".
    static const std::string& ASSET_PATH() {
        static const std::string path = "Assets/Resources/" + CATEGORY_NAME() + " Settings.asset";
        return path;
    }
    // Loaded on first use from ASSET_PATH; a failed load logs an error and is tried again.
    static engine::Ref<T> Instance() {
        if (!_instance) {
            _instance = engine::Assets::Load<T>(ASSET_PATH());
            if (!_instance)
                engine::Log::Error("Settings asset for " + engine::TypeOf<T>().Name() + " not found at: " + ASSET_PATH());
        }
        return _instance;
    }

protected:
    ProjectSettingsObject() = default;

private:
    inline static engine::Ref<T> _instance;
};

// A plain object made with T's default constructor on first use and kept for the run.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    Singleton() = default;

private:
    inline static std::unique_ptr<T> _instance;
};

}  // namespace Framework
