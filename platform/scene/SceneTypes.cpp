/*
 * Registers the object model's own types and repoints handles in cloned instances. RemapHandles
 * goes through an instance's registered fields, and RemapValue recurses into records and lists
 * until it reaches the handles.
 */
#include "platform/scene/SceneTypes.h"

namespace engine {

// The calls are made for their side effect: the first use of TypeOf registers the type.
void RegisterSceneTypes() {
    TypeOf<Object>();
    TypeOf<Component>();
    TypeOf<Behaviour>();
    TypeOf<Transform>();
    TypeOf<SceneObject>();
}

const ComponentType* ComponentTypeOf(const TypeInfo& type) noexcept { return type.GetComponentType(); }

namespace detail {
void SetComponentType(TypeInfo::Builder& b, const ComponentType& type) { b.SetComponentType(&type); }

namespace {
void RemapValue(const TypeInfo& type, void* p, const CloneMap& map, int depth) {
    if (depth > 64) return;
    switch (type.Kind()) {
        case TypeKind::Ref:
            if (Object* o = type.Ref().get(p)) {
                Object* mapped = map.Map(o);
                // An object outside the cloned tree maps to itself, so its handle is left alone.
                if (mapped != o) type.Ref().set(p, mapped);
            }
            return;
        case TypeKind::Record:
            // Inherited fields are addressed from the base that declares them, hence the Upcast.
            for (const FieldInfo* f : type.AllFields())
                RemapValue(*f->type, f->Address(type.Upcast(p, *f->owner)), map, depth + 1);
            return;
        case TypeKind::List: {
            const size_t n = type.List().size(p);
            for (size_t i = 0; i < n; ++i) RemapValue(*type.Element(), type.List().element(p, i), map, depth + 1);
            return;
        }
        default: return;
    }
}
}  // namespace

void RemapHandles(const TypeInfo& type, void* instance, const CloneMap& map) {
    if (!instance) return;
    for (const FieldInfo* f : type.AllFields())
        RemapValue(*f->type, f->Address(type.Upcast(instance, *f->owner)), map, 0);
}
}  // namespace detail

}  // namespace engine
