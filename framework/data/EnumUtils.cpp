#include "framework/data/EnumUtils.h"

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

std::unordered_map<std::type_index, int32_t>& EnumUtils::_enumLengths() {
    static std::unordered_map<std::type_index, int32_t> lengths;
    return lengths;
}

int32_t EnumUtils::GetCount(const EnumType& enumType) {
    if (!enumType.IsEnum()) throw engine::ArgumentError("Type provided must be an Enum.", "enumType");
    auto& lengths = _enumLengths();
    const auto found = lengths.find(enumType.Id());
    if (found != lengths.end()) return found->second;
    const int32_t count = enumType._count();
    lengths.emplace(enumType.Id(), count);
    return count;
}

std::optional<int64_t> EnumUtils::TryParse(const EnumType& enumType, std::optional<std::string_view> enumName) noexcept {
    if (!enumType.IsEnum() || !enumName) return std::nullopt;
    return enumType._parse(*enumName);
}

int64_t EnumUtils::Step(const EnumType& enumType, int64_t currentValue, int direction) {
    const std::vector<int64_t> values = enumType.Values();
    const auto it = std::find(values.begin(), values.end(), currentValue);
    if (it == values.end()) detail::ThrowUndeclaredEnumValue(currentValue);
    const int64_t count = static_cast<int64_t>(values.size());
    const int64_t index = ((it - values.begin()) + direction + count) % count;
    return values[static_cast<size_t>(index)];
}

namespace detail {
void ThrowUndeclaredEnumValue(int64_t value) {
    throw engine::ArgumentOutOfRange("currentValue", engine::text::IntToText(value));
}
}  // namespace detail

}  // namespace Framework
