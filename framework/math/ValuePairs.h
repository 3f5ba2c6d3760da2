/*
 * Holds two values side by side and hands them back unchanged, with no checks and no link between
 * the two. Default construction leaves numbers at 0 and flags at false. ENGINE_TYPE gives each
 * type its reflected name, and the matching ENGINE_DESCRIBE block names its private fields, so
 * renaming a field means changing both places.
 */
#pragma once
// Small designer-set pairs: an enabled flag with a float, a delay with its clock, and scene
// objects with a number (a weighted option, for example).
#include <cstdint>

#include "platform/reflect/Reflect.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTypes.h"

namespace Framework {

// Value() returns the stored number even while Enabled() is false, so a caller has to test the
// flag itself.
class BoolFloatPair {
public:
    ENGINE_TYPE(BoolFloatPair, engine::NoBase, "Framework.BoolFloatPair");

    BoolFloatPair() = default;
    BoolFloatPair(bool enabled, float floatValue) : _enabled(enabled), _value(floatValue) {}

    bool Enabled() const { return _enabled; }
    float Value() const { return _value; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    void SetValue(float value) { _value = value; }

private:
    bool _enabled = false;
    float _value = 0;
};

// A time in seconds, and whether it counts in unscaled time. Reads no clock itself.
class FloatTimeScalePair {
public:
    ENGINE_TYPE(FloatTimeScalePair, engine::NoBase, "Framework.FloatTimeScalePair");

    FloatTimeScalePair() = default;
    FloatTimeScalePair(float value, bool useUnscaledTime) : _floatValue(value), _isUnscaled(useUnscaledTime) {}
    // A scaled-time value.
    explicit FloatTimeScalePair(float value) : _floatValue(value) {}

    float FloatValue() const { return _floatValue; }
    bool UseUnscaledTime() const { return _isUnscaled; }
    // The implicit conversion passes on the number alone. Code that takes the pair as a plain
    // float loses the choice of clock and has to ask UseUnscaledTime() separately.
    operator float() const { return _floatValue; }

private:
    float _floatValue = 0;
    // The one-argument constructor leaves this default in place, which is what makes its value
    // scaled time.
    bool _isUnscaled = false;
};

class SceneObjectFloatPair {
public:
    ENGINE_TYPE(SceneObjectFloatPair, engine::NoBase, "Framework.SceneObjectFloatPair");

    SceneObjectFloatPair() = default;
    SceneObjectFloatPair(engine::Ref<engine::SceneObject> sceneObject, float number)
        : _sceneObject(sceneObject), _number(number) {}

    // Inside this class the plain name SceneObject means this accessor, so the type is written
    // with its engine:: prefix.
    engine::Ref<engine::SceneObject> SceneObject() const { return _sceneObject; }
    float Number() const { return _number; }
    void SetSceneObject(engine::Ref<engine::SceneObject> sceneObject) { _sceneObject = sceneObject; }
    void SetNumber(float number) { _number = number; }

private:
    engine::Ref<engine::SceneObject> _sceneObject;
    float _number = 0;
};

// The counterpart with a whole number: int32_t keeps every value exact, while a float starts to
// skip integers above 16,777,216.
class SceneObjectIntPair {
public:
    ENGINE_TYPE(SceneObjectIntPair, engine::NoBase, "Framework.SceneObjectIntPair");

    SceneObjectIntPair() = default;
    SceneObjectIntPair(engine::Ref<engine::SceneObject> sceneObject, int32_t number)
        : _sceneObject(sceneObject), _number(number) {}

    engine::Ref<engine::SceneObject> SceneObject() const { return _sceneObject; }
    int32_t Number() const { return _number; }
    void SetSceneObject(engine::Ref<engine::SceneObject> sceneObject) { _sceneObject = sceneObject; }
    void SetNumber(int32_t number) { _number = number; }

private:
    engine::Ref<engine::SceneObject> _sceneObject;
    int32_t _number = 0;
};

}  // namespace Framework
