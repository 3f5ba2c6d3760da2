#include "platform/scene/SceneTypes.h"

namespace engine {

const ComponentType* ComponentTypeOf(const TypeInfo& type) noexcept { return type.GetComponentType(); }

namespace detail {
void SetComponentType(TypeInfo::Builder& b, const ComponentType& type) { b.SetComponentType(&type); }
}  // namespace detail

}  // namespace engine
