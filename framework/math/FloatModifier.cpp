/*
 * Turns an input number into an output number by picking an amount, optionally scaling that amount
 * by the input, then combining the two with one arithmetic operation. The amount comes from the
 * fixed field or from one of the two ranges, and the range fields hold the cached draw that
 * Process and the short label share. Both label builders send each number through FormatValue, so
 * percentages and constants look alike in either label.
 */
#include "framework/math/FloatModifier.h"

#include "platform/core/Text.h"
#include "platform/math/Scalar.h"

namespace Framework {

// Not const, because reading a range's chosen value may draw it and store it in the range.
float FloatModifier::Process(float input) {
    float v;
    switch (_variation) {
        case VariationType::FloatRange:
            v = _alwaysRandomise ? _floatRange.ChooseRandom() : _floatRange.ChosenValue();
            break;
        case VariationType::IntRange:
            v = static_cast<float>(_alwaysRandomise ? _intRange.ChooseRandom() : _intRange.ChosenValue());
            break;
        // Covers FixedValue as well as any stored number outside the enumeration.
        default:
            v = _fixed;
            break;
    }
    // A percentage is taken of the input, not of one: with input 50 and v 20 the amount is 10, so
    // Add returns 60.
    const float d = _operand == OperandType::Percentage ? v * 0.01f * input : v;
    switch (_operation) {
        case OperationType::Add: return input + d;
        case OperationType::Subtract: return input - d;
        case OperationType::Multiply: return input * d;
        case OperationType::Divide: return input / d;
        case OperationType::RaiseToPower: return engine::math::Pow(input, d);
    }
    // Reached when the stored operation matches none of the five cases; the input passes through
    // unchanged.
    return input;
}

std::string FloatModifier::FormatValue(float value) const {
    const bool percentage = _operand == OperandType::Percentage;
    // Zero has to leave early, because the trimming below would strip its single digit and leave a
    // bare percent sign.
    if (value == 0.0f) return percentage ? "0%" : "0";
    if (!percentage) return engine::text::FloatToText(value);
    // "#.##": rounded on the float's shortest decimal form, no trailing zeros, no lone
    // leading zero.
    std::string text = engine::text::FormatFixed(engine::text::ParseDouble(engine::text::FloatToText(value)), 2,
                                                 engine::text::Rounding::HalfAwayFromZero);
    // Trimming depends on the point being there: it stops the loop, and without the check "100"
    // would shrink to "1". "12.50" becomes "12.5", while "12.00" becomes "12." and then loses the
    // point too.
    if (const size_t point = text.find('.'); point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    const bool negative = !text.empty() && text[0] == '-';
    const size_t digits = negative ? 1 : 0;
    // The sign is skipped to reach the first digit, so "0.5" becomes ".5" and "-0.25" becomes
    // "-.25".
    if (text.size() > digits && text[digits] == '0') text.erase(digits, 1);
    if (text == "-") text.clear();
    return text + "%";
}

std::string FloatModifier::GetShortLabel() {
    std::string label;
    switch (_operation) {
        case OperationType::Add: label = "+ "; break;
        case OperationType::Subtract: label = "- "; break;
        case OperationType::Multiply: label = "X "; break;
        case OperationType::Divide: label = "\u00F7 "; break;
        case OperationType::RaiseToPower: label = "^ "; break;
    }
    // A range that redraws on every call has no single value to show, so its ends are shown;
    // otherwise the chosen value is read, which fixes it for a later Process.
    switch (_variation) {
        case VariationType::IntRange:
            if (_alwaysRandomise)
                label += "(" + FormatValue(static_cast<float>(_intRange.Min())) + " - " +
                         FormatValue(static_cast<float>(_intRange.Max())) + ")";
            else
                label += FormatValue(static_cast<float>(_intRange.ChosenValue()));
            break;
        case VariationType::FixedValue: label += FormatValue(_fixed); break;
        case VariationType::FloatRange:
            if (_alwaysRandomise)
                label += "(" + FormatValue(_floatRange.Min()) + " - " + FormatValue(_floatRange.Max()) + ")";
            else
                label += FormatValue(_floatRange.ChosenValue());
            break;
    }
    return label;
}

std::string FloatModifier::GetLongLabel() const {
    std::string label;
    switch (_operation) {
        case OperationType::Add: label = "Add "; break;
        case OperationType::Subtract: label = "Subtract "; break;
        case OperationType::Multiply: label = "Multiply by "; break;
        case OperationType::Divide: label = "Divide by "; break;
        case OperationType::RaiseToPower: label = "Raise to the power of "; break;
        // An unknown operation shows its number here, whereas the short label leaves the prefix
        // empty.
        default: label = engine::text::IntToText(static_cast<int32_t>(_operation)) + " "; break;
    }
    // The ranges show their ends whatever _alwaysRandomise says. That avoids reading the chosen
    // value, which could write the cache and so could not be done in a const method.
    switch (_variation) {
        case VariationType::IntRange:
            label += "(" + FormatValue(static_cast<float>(_intRange.Min())) + " - " +
                     FormatValue(static_cast<float>(_intRange.Max())) + ")";
            break;
        case VariationType::FloatRange:
            label += "(" + FormatValue(_floatRange.Min()) + " - " + FormatValue(_floatRange.Max()) + ")";
            break;
        case VariationType::FixedValue: label += FormatValue(_fixed); break;
    }
    return label;
}

ENGINE_DESCRIBE(FloatModifier) {
    ENGINE_FIELD(_operation);
    ENGINE_FIELD(_operand);
    ENGINE_FIELD(_variation);
    ENGINE_FIELD(_fixed);
    ENGINE_FIELD(_floatRange);
    ENGINE_FIELD(_intRange);
    ENGINE_FIELD(_alwaysRandomise);
}

}  // namespace Framework
