#pragma once
// A float operation whose operand is fixed, a range's chosen value or a fresh draw, applied
// directly or as a percentage of the input, with labels for showing it.
#include <cstdint>
#include <string>

#include "framework/math/FloatRange.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class FloatModifier {
public:
    ENGINE_TYPE(FloatModifier, engine::NoBase, "Framework.FloatModifier");

    enum class OperationType : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, RaiseToPower = 4 };
    enum class OperandType : int32_t { Constant = 0, Percentage = 1 };
    enum class VariationType : int32_t { FixedValue = 0, FloatRange = 1, IntRange = 2 };
    ENGINE_NESTED_ENUM(OperationType, "Framework.FloatModifier.OperationType", Add, Subtract, Multiply, Divide,
                       RaiseToPower);
    ENGINE_NESTED_ENUM(OperandType, "Framework.FloatModifier.OperandType", Constant, Percentage);
    ENGINE_NESTED_ENUM(VariationType, "Framework.FloatModifier.VariationType", FixedValue, FloatRange, IntRange);

    // Stored fields.
    OperationType _operation = OperationType::Add;
    OperandType _operand = OperandType::Constant;
    VariationType _variation = VariationType::FixedValue;
    float _fixed = 0;
    FloatRange _floatRange;
    IntRange _intRange;
    bool _alwaysRandomise = false;

    FloatModifier() = default;
    // A fixed value; both ranges zero.
    FloatModifier(OperationType operation, OperandType operand, float value)
        : _operation(operation), _operand(operand), _fixed(value) {}

    OperationType Operation() const { return _operation; }
    OperandType Operand() const { return _operand; }
    VariationType Variation() const { return _variation; }
    void SetOperation(OperationType operation) { _operation = operation; }
    void SetOperand(OperandType operand) { _operand = operand; }
    void SetVariation(VariationType variation) { _variation = variation; }

    // Reading a range's chosen value caches it, so the labels and later calls agree.
    float Process(float input);
    // "+ 5", "X (10% - 20%)".
    std::string GetShortLabel();
    // "Add 5", "Multiply by (10% - 20%)".
    std::string GetLongLabel() const;
    // With Percentage at most two decimals and a "%" (".5%"); with Constant the shortest form.
    std::string FormatValue(float value) const;
};

}  // namespace Framework
