/*
 * Copies an object subtree in passes: it checks that the components can be copied and that the
 * target parent is outside the source, then builds the objects with their components, and last
 * redirects references. A map from source to copy links the passes; each copied object, transform
 * and component is entered in it. The build runs inside one creation batch, closed only after the
 * pose is set and the references are remapped.
 */
#include "platform/scene/Clone.h"

#include "platform/scene/SubtreeWalk.h"

namespace engine {
namespace detail {
namespace {

// Runs over the whole subtree before anything is created, so a refusal leaves no half-made copy
// behind.
void CheckCopyable(const SceneObject& root) {
    WalkSubtree(root.GetTransform(), [](Transform& t) {
        const SceneObject& o = t.Owner();
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (!o.ComponentAt(i).Type().CanCopy())
                throw NotSupported("A component of \"" + o.Name() + "\" cannot be copied, so the object cannot be cloned.");
    });
}

struct Copied {
    const Component* source;
    Component* copy;
};

Component& CopyComponent(const Component& sc, SceneObject& dst, CloneMap& map, std::vector<Copied>& copies) {
    Component& dc = dst.Attach(sc.Type().Copy(sc), sc.Type());
    map.Add(const_cast<Component*>(&sc), &dc);
    copies.push_back({&sc, &dc});
    return dc;
}

// One object with its transform, and its components unless `components` is false.
SceneObject& CopyOne(const SceneObject& src, Transform* parent, CloneMap& map, std::vector<Copied>& copies,
                     bool components) {
    SceneObject& dst = SceneObject::Create(src.Name());
    dst.SetActive(src.IsActiveFlag());
    if (parent) dst.GetTransform().SetParent(parent, KeepWorld::No);
    dst.SetTag(src.Tag());
    dst.SetLayer(src.Layer());
    dst.SetFlags(src.Flags());
    map.Add(const_cast<SceneObject*>(&src), &dst);

    const Transform& st = src.GetTransform();
    {
        Transform& plain = dst.GetTransform();
        plain.SetLocalPosition(st.LocalPosition());
        plain.SetLocalRotation(st.LocalRotation());
        plain.SetLocalScale(st.LocalScale());
    }
    // A transform subtype is copied whole and takes the plain transform's place.
    if (&st.Type() != &ComponentType::Of<Transform>()) dst.Attach(st.Type().Copy(st), st.Type());
    // Fetched again because attaching a subtype above replaces the transform, and the reference
    // used in the block would no longer be the right one.
    Transform& dt = dst.GetTransform();
    map.Add(const_cast<Transform*>(&st), &dt);

    if (components)
        for (size_t i = 1; i < src.ComponentCount(); ++i) CopyComponent(src.ComponentAt(i), dst, map, copies);
    return dst;
}

// The source's subtree in pre-order, each copy made under its parent's copy.
SceneObject& CopyObject(const SceneObject& src, Transform* parent, CloneMap& map, std::vector<Copied>& copies,
                        bool components) {
    SceneObject& root = CopyOne(src, parent, map, copies, components);
    // An explicit stack instead of recursion, so deep trees do not use up the call stack. `next`
    // is the index of the child to copy next; for A with children B and C, and D under B, the
    // order is A, B, D, C.
    struct Frame {
        const Transform* source;
        Transform* copy;
        size_t next;
    };
    std::vector<Frame> stack{{&src.GetTransform(), &root.GetTransform(), 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.source->ChildCount()) {
            stack.pop_back();
            continue;
        }
        const Transform& child = top.source->Child(top.next++);
        // Taken before push_back, which may move the stack's storage and leave `top` dangling.
        Transform* under = top.copy;
        SceneObject& copy = CopyOne(child.Owner(), under, map, copies, components);
        stack.push_back({&child, &copy.GetTransform(), 0});
    }
    return root;
}

// Under its own source, the copy would become part of the tree that is still being walked.
void CheckPlacement(const SceneObject& source, const Transform* parent) {
    if (parent && parent->IsDescendantOf(source.GetTransform(), IncludeSelf::Yes))
        throw ArgumentError("A clone cannot be placed under its own source.", "parent");
}

}  // namespace

// When `found` is given it receives the copy of `find`, looked up in the map, so `find` must
// belong to the source subtree.
SceneObject& CloneTree(const SceneObject& source, const Vec3& position, const Quat& rotation, Transform* parent,
                       const Component* find, Component** found) {
    CheckCopyable(source);
    CheckPlacement(source, parent);
    CloneMap map;
    std::vector<Copied> copies;
    ScopedCreationBatch batch(ScopedCreationBatch::Order::Attach);
    SceneObject& root = CopyObject(source, parent, map, copies, true);
    root.GetTransform().SetWorldPose(position, rotation);
    // A separate pass, since a component may refer to one that is copied later and has no map
    // entry until then.
    for (const Copied& c : copies) c.copy->Type().RemapClone(*c.copy, map);
    if (found) *found = static_cast<Component*>(map.Map(const_cast<Component*>(find)));
    batch.Close();
    return root;
}

// Builds the objects and transforms first, then attaches components in the order given, which may
// jump between objects. Only those listed are copied, and each owner must lie in the source
// subtree for the map to hold its copy.
Ref<SceneObject> CloneInOrder(const SceneObject& source, std::span<const Component* const> order, const Vec3& position,
                              const Quat& rotation, Transform* parent) {
    CheckCopyable(source);
    CheckPlacement(source, parent);
    CloneMap map;
    std::vector<Copied> copies;
    copies.reserve(order.size());
    ScopedCreationBatch batch(ScopedCreationBatch::Order::Attach);
    SceneObject& root = CopyObject(source, parent, map, copies, false);
    for (const Component* sc : order)
        CopyComponent(*sc, *static_cast<SceneObject*>(map.Map(&sc->Owner())), map, copies);
    root.GetTransform().SetWorldPose(position, rotation);
    for (const Copied& c : copies) c.copy->Type().RemapClone(*c.copy, map);
    Ref<SceneObject> copy(&root);
    batch.Close();
    return copy;
}

}  // namespace detail

SceneObject& Clone(const SceneObject& source, const Vec3& position, const Quat& rotation, Transform* parent) {
    return detail::CloneTree(source, position, rotation, parent, nullptr, nullptr);
}

// Takes the world pose and no parent, so a nested source gets a root copy at the same place.
SceneObject& Clone(const SceneObject& source) {
    const Transform& t = source.GetTransform();
    return Clone(source, t.Position(), t.Rotation(), nullptr);
}

}  // namespace engine
