#pragma once
// Small designer-set pairs: an enabled flag with a float, and a delay with its clock.
namespace Framework {

class BoolFloatPair {
public:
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
    FloatTimeScalePair() = default;
    FloatTimeScalePair(float value, bool useUnscaledTime) : _floatValue(value), _isUnscaled(useUnscaledTime) {}
    // A scaled-time value.
    explicit FloatTimeScalePair(float value) : _floatValue(value) {}

    float FloatValue() const { return _floatValue; }
    bool UseUnscaledTime() const { return _isUnscaled; }
    operator float() const { return _floatValue; }

private:
    float _floatValue = 0;
    bool _isUnscaled = false;
};

}  // namespace Framework
