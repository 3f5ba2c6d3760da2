/*
 * Owns the scenes, runs component hooks and drives the frame. Attach hands a new component to
 * Sync, at once or at the end of a creation batch; Sync raises its creation and enable hooks and
 * queues it for RunFirstFrames, which enters it in the sorted lists that RunPass walks. Destroy
 * dooms an object and leaves the teardown to the destruction phase, and freed memory waits in a
 * graveyard until no pass is iterating. Hooks can call back into nearly all of this, so state
 * flags change before a hook runs, and work lists hold Refs that are checked again before use.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"
#include "platform/scene/SubtreeWalk.h"

namespace engine::detail {
namespace {

// Lower execution order first; the sequence number breaks ties, so equal orders run in the order
// the components were attached.
bool EntryLess(const PassEntry& a, const PassEntry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

// Where e goes in a sorted list: after every entry that is not greater. A new component is
// usually greater than all (its sequence is the newest), so the end is tried first.
template <class It>
It InsertPoint(It begin, It end, const PassEntry& e) {
    // The search is needed when a component with a lower order, or an older one that was enabled
    // late, joins the list.
    if (begin == end || !EntryLess(e, *(end - 1))) return end;
    return std::upper_bound(begin, end, e, EntryLess);
}

// InsertIntoPasses indexes this by Pass value, so the entries must stay in the enum's order and a
// new pass needs one here.
constexpr Hook kPassHook[] = {Hook::FixedStep, Hook::Frame, Hook::LateFrame, Hook::GuiEvent};

}  // namespace

World& World::Get() {
    static World* world = new World();  // lives for the whole run: hooks may run during static teardown
    return *world;
}

// ---- hooks ---------------------------------------------------------------------------

void World::Invoke(Component& c, Hook hook) {
    // A type that does not implement the hook costs one test and no call.
    if (!c.Type().Implements(hook)) return;
    Guarded(&c, [&] {
        switch (hook) {
            case Hook::Create: c.OnCreate(); break;
            case Hook::Enabled: c.OnEnabled(); break;
            case Hook::Disabled: c.OnDisabled(); break;
            case Hook::FirstFrame: c.OnFirstFrame(); break;
            case Hook::FixedStep: c.OnFixedStep(); break;
            case Hook::Frame: c.OnFrame(); break;
            case Hook::LateFrame: c.OnLateFrame(); break;
            case Hook::GuiEvent: c.OnGuiEvent(); break;
            case Hook::BeforeCull: c.OnBeforeCull(); break;
            case Hook::BeforeRender: c.OnBeforeRender(); break;
            case Hook::AfterRender: c.OnAfterRender(); break;
            case Hook::AppQuit: c.OnAppQuit(); break;
            case Hook::Destroyed: c.OnDestroyed(); break;
            // Hooks that take an argument do not come through here; RaiseAppPause calls OnAppPause
            // itself.
            default: break;
        }
    });
}

// Brings a component's hooks in line with its flags and may be called at any time; it does nothing
// when they already agree. Creation needs an active object but not an enabled component, so a
// disabled component on an active object gets OnCreate without OnEnabled. A component on an
// inactive object waits for activation.
void World::Sync(Component& c) {
    if (c.dying_ || c.pendingBatch_) return;
    SceneObject& o = *c.owner_;
    if (!c.created_) {
        if (!o.activeInTree_ || c.IsDoomed()) return;
        // Set before the hook, so that a nested Sync, for example from SetEnabled inside OnCreate,
        // does not create the component twice.
        c.created_ = true;
        Invoke(c, Hook::Create);
        if (c.dying_) return;
    }
    // Computed after OnCreate because that hook may disable the component or deactivate its
    // object; OnEnabled is then left out.
    const bool want = o.activeInTree_ && c.enabled_ && !c.IsDoomed();
    if (want && !c.live_) {
        c.live_ = true;
        c.RefreshRunnable();
        Invoke(c, Hook::Enabled);
        // OnEnabled may have turned the component off again, so live_ is read once more before
        // queueing.
        if (c.live_ && !c.started_) QueueStart(c);
    } else if (!want && c.live_ && !c.IsDoomed()) {
        c.live_ = false;
        c.RefreshRunnable();
        Invoke(c, Hook::Disabled);
    }
}

// The pendingStart_ flag keeps a component that is disabled and enabled again before its first
// frame from being queued twice.
void World::QueueStart(Component& c) {
    if (c.pendingStart_ || c.started_) return;
    c.pendingStart_ = true;
    const PassEntry e{c.Type().ExecutionOrder(), c.sequence_, &c};
    pendingStart_.insert(InsertPoint(pendingStart_.begin(), pendingStart_.end(), e), e);
}

void World::InsertIntoPasses(Component& c) {
    const PassEntry e{c.Type().ExecutionOrder(), c.sequence_, &c};
    for (size_t p = 0; p < static_cast<size_t>(Pass::Count); ++p) {
        if (!c.Type().Implements(kPassHook[p])) continue;
        // keys and items are parallel: entry i of both describes the same component. The keys
        // serve the sorting, the bare pointers the pass loop, so an insertion or removal must
        // change both at the same index.
        auto& keys = passes_[p];
        auto& items = passItems_[p];
        const auto at = InsertPoint(keys.begin(), keys.end(), e) - keys.begin();
        keys.insert(keys.begin() + at, e);
        items.insert(items.begin() + at, &c);
    }
}

void World::RunFirstFrames() {
    // Only the components queued before this phase start now; those enabled during it wait
    // for the next frame.
    startScratch_.swap(pendingStart_);
    pendingStart_.clear();
    // While this is above zero, FlushGraveyard nulls the entries of dead components and frees
    // nothing, so the index and pointers used here stay valid if a hook destroys something.
    ++passIterating_;
    for (size_t i = 0; i < startScratch_.size(); ++i) {
        Component* c = startScratch_[i].component;
        if (!c) continue;
        c->pendingStart_ = false;
        if (c->started_ || c->dying_ || c->IsDoomed()) continue;
        if (!c->live_) continue;  // queued again when it is next enabled
        // Set for good, so OnFirstFrame runs at most once in a component's life, however often it
        // is disabled and enabled later.
        c->started_ = true;
        c->RefreshRunnable();
        // The component enters the pass lists before its own hook and before this frame's passes,
        // so it takes part in them from this frame on.
        InsertIntoPasses(*c);
        Invoke(*c, Hook::FirstFrame);
    }
    --passIterating_;
    startScratch_.clear();
    FlushGraveyard();
}

void World::RunPass(Pass pass) {
    auto& list = passItems_[static_cast<size_t>(pass)];
    ++passIterating_;
    // The list does not grow during a pass (components start only in the first-frame
    // phase); entries of components destroyed now are nulled.
    const size_t count = list.size();
    // The pass is chosen once, outside the loops. Runnable() is asked right before each call, so a
    // component switched off by an earlier one in the same pass is skipped.
    switch (pass) {
        case Pass::Fixed:
            for (size_t i = 0; i < count; ++i) {
                Component* c = list[i];
                if (c && c->Runnable()) Guarded(c, [c] { c->OnFixedStep(); });
            }
            break;
        case Pass::Frame:
            for (size_t i = 0; i < count; ++i) {
                Component* c = list[i];
                if (c && c->Runnable()) {
                    // An exception is logged against its component and the loop goes on with the
                    // next one.
                    try {
                        c->OnFrame();
                    } catch (...) {
                        LogCurrentException(c);
                    }
                }
            }
            break;
        case Pass::Late:
            for (size_t i = 0; i < count; ++i) {
                Component* c = list[i];
                if (c && c->Runnable()) Guarded(c, [c] { c->OnLateFrame(); });
            }
            break;
        case Pass::Gui:
            for (size_t i = 0; i < count; ++i) {
                Component* c = list[i];
                if (c && c->Runnable()) Guarded(c, [c] { c->OnGuiEvent(); });
            }
            break;
        case Pass::Count: break;
    }
    --passIterating_;
    FlushGraveyard();
}

void World::RaiseAppPause(bool paused) {
    std::vector<Ref<Component>> targets;
    VisitAllObjects(
        [](SceneObject& o, void* ctx) {
            // Returning false would end the walk over all scenes, so an inactive object is passed
            // over with true.
            if (!o.IsActiveInTree()) return true;
            for (size_t i = 0; i < o.ComponentCount(); ++i) {
                Component& c = o.ComponentAt(i);
                if (c.Type().Implements(Hook::AppPause)) static_cast<std::vector<Ref<Component>>*>(ctx)->push_back(&c);
            }
            return true;
        },
        &targets);
    // The hooks run after the walk, when they may freely create and destroy objects. Each target
    // is therefore checked again: one that an earlier hook destroyed, doomed or deactivated is
    // left out. enabled_ is not asked, so disabled components are told as well.
    for (auto& r : targets) {
        Component* c = r.TryGet();
        if (!c || !c->created_ || c->IsDoomed() || !c->Owner().IsActiveInTree()) continue;
        Guarded(c, [c, paused] { c->OnAppPause(paused); });
    }
}

// ---- objects -------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name) {
    auto* o = new SceneObject(std::move(name));
    // ActiveScene creates a scene if the active one is missing or not loaded, so a new object has
    // a scene to go into.
    SceneData& scene = ActiveScene();
    o->scene_ = scene.id;
    scene.roots.PushBack(*o);
    auto t = std::make_unique<Transform>();
    Attach(*o, std::move(t), ComponentType::Of<Transform>());
    return *o;
}

SceneObject& World::CreateObject(std::string name, Transform& parent, bool active) {
    auto* o = new SceneObject(std::move(name));
    const SceneObject& above = parent.Owner();
    o->scene_ = above.scene_;
    o->activeSelf_ = active;
    // Set before Attach, whose Sync reads it to decide whether creation hooks run now. An active
    // child of an inactive parent starts inactive in the tree.
    o->activeInTree_ = active && above.activeInTree_;
    auto t = std::make_unique<Transform>();
    t->parent_ = &parent;
    parent.children_.push_back(t.get());
    Attach(*o, std::move(t), ComponentType::Of<Transform>());
    return *o;
}

SceneObject& World::CreateObjectOutsideScenes(std::string name) {
    auto* o = new SceneObject(std::move(name));
    // Inactive in the tree whatever its own flag says, so components attached later get no
    // creation hook until MoveToScene brings the tree into a scene.
    o->activeInTree_ = false;
    outsideScenes_.PushBack(*o);
    Attach(*o, std::make_unique<Transform>(), ComponentType::Of<Transform>());
    return *o;
}

Component& World::Attach(SceneObject& owner, std::unique_ptr<Component> component, const ComponentType& type) {
    if (owner.dying_) throw InvalidOperation("Cannot add a component to an object that is being destroyed.");
    // Once an object has its transform, a further Transform replaces it, which keeps exactly one
    // per object, at index 0 of components_.
    if (owner.transform_)
        if (auto* t = dynamic_cast<Transform*>(component.get())) return ReplaceTransform(owner, *t, std::move(component), type);
    Component& c = *component;
    // On a doomed object the component is doomed too: it goes with the object, hookless.
    if (owner.IsDoomed()) c.SetDoomed();
    c.owner_ = &owner;
    c.type_ = &type;
    c.sequence_ = nextSequence_++;
    owner.components_.push_back(std::move(component));
    // The first component becomes the transform by an unchecked cast, so a new object must be
    // given its Transform before anything else, as the CreateObject functions do.
    if (!owner.transform_) owner.transform_ = static_cast<Transform*>(&c);
    if (batchDepth_ > 0) {
        // Hooks wait until the outermost EndCreationBatch; until then Sync returns early for this
        // component.
        c.pendingBatch_ = true;
        batch_.push_back(&c);
    } else {
        Sync(c);
    }
    return c;
}

// A transform subtype takes the place of the object's transform: the pose, the hierarchy and
// the handles (Refs to the old transform now name the new one) carry over.
Component& World::ReplaceTransform(SceneObject& owner, Transform& t, std::unique_ptr<Component> component,
                                   const ComponentType& type) {
    Transform& old = *owner.transform_;
    // The component passed in is discarded with its unique_ptr, and the caller gets the existing
    // transform.
    if (&type == old.type_) return old;  // already of that type
    t.localPosition_ = old.localPosition_;
    t.localRotation_ = old.localRotation_;
    t.localScale_ = old.localScale_;
    t.parent_ = old.parent_;
    t.children_ = std::move(old.children_);
    old.children_.clear();
    t.TakeWatchesOf(old);
    // Children and parent hold raw pointers to the old transform, so both directions of the link
    // are rewritten.
    for (Transform* child : t.children_) child->parent_ = &t;
    if (t.parent_) std::replace(t.parent_->children_.begin(), t.parent_->children_.end(), &old, &t);
    // The new component takes the old one's handle slot and id; the old one leaves with the new
    // one's fresh slot.
    std::swap(t.id_, old.id_);
    std::swap(t.handleIndex_, old.handleIndex_);
    std::swap(t.handleGeneration_, old.handleGeneration_);
    // Both slots are rebound after the swap, so the ReleaseHandle on the old transform gives up
    // the fresh slot and not the one that existing Refs use.
    HandleTable::Rebind(t.handleIndex_, &t);
    HandleTable::Rebind(old.handleIndex_, &old);
    t.owner_ = &owner;
    t.type_ = &type;
    t.sequence_ = old.sequence_;
    // The lifecycle state carries over, so hooks already passed for the old transform are not
    // raised for the new one.
    t.created_ = old.created_;
    t.live_ = old.live_;
    t.started_ = old.started_;
    t.pendingStart_ = old.pendingStart_;
    t.pendingBatch_ = old.pendingBatch_;
    // These two queues hold raw pointers and must be repointed by hand. batch_ holds Refs, which
    // follow the rebound handle.
    for (auto* queue : {&pendingStart_, &startScratch_})
        for (PassEntry& e : *queue)
            if (e.component == &old) e.component = &t;
    if (owner.IsDoomed()) t.SetDoomed();
    t.RefreshRunnable();
    owner.transform_ = &t;
    // The old transform leaves with the destruction phase's memory, hookless.
    old.ReleaseHandle();
    old.dying_ = true;
    old.pendingStart_ = old.pendingBatch_ = false;
    graveyard_.push_back(std::move(owner.components_[0]));
    owner.components_[0] = std::move(component);
    // Makes the subtree recompute its world poses and, if the transform is watched, puts it in the
    // moved list.
    t.MarkDirty();
    t.OnTookTransformsPlace();
    return t;
}

void World::BeginCreationBatch(bool orderByKey) {
    // Batches nest, and the outermost one decides the ordering; orderByKey of an inner batch is
    // ignored.
    if (batchDepth_++ == 0) batchByKey_ = orderByKey;
}

void World::EndCreationBatch() {
    // An end without a begin is ignored, and the end of an inner batch just lowers the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    // Taken out before any hook runs, since hooks may attach components or open a batch of their
    // own and so write to batch_.
    batch.swap(batch_);
    std::vector<Component*> order;
    order.reserve(batch.size());
    for (auto& r : batch)
        if (Component* c = r.TryGet()) {
            // Cleared on the whole batch before the first Sync, so a hook can enable or activate a
            // later member directly; that member's own turn then finds nothing left to do.
            c->pendingBatch_ = false;
            order.push_back(c);
        }
    // The sort is stable, so components of equal execution order keep the order they were attached
    // in.
    if (batchByKey_)
        std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
            return a->Type().ExecutionOrder() < b->Type().ExecutionOrder();
        });
    // Each component's creation and enable, in that order.
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    // An earlier member's hooks may destroy later ones, hence Refs here and not the raw pointers
    // of order.
    for (auto& r : refs)
        if (Component* c = r.TryGet()) Sync(*c);
}

void World::SetActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    RefreshActivity(object);
}

void World::RefreshActivity(SceneObject& object) {
    const Transform* parent = object.transform_->parent_;
    // A root outside every scene keeps its tree inactive.
    const bool parentActive = parent ? parent->Owner().activeInTree_ : object.scene_ != 0;
    // The effective state is unchanged, so the subtree is too. Setting an object active under an
    // inactive parent ends here, with just its own flag stored.
    if ((parentActive && object.activeSelf_) == object.activeInTree_) return;
    if (parent) const_cast<Transform*>(parent)->OnChildrenChanged();

    // Flags first for the whole subtree, then the hooks in pre-order.
    const size_t begin = activationScratch_.size();
    WalkSubtree(*object.transform_, [&](Transform& t) {
        SceneObject& o = t.Owner();
        // Pre-order guarantees that the parent's flag is already up to date when a child reads it.
        const bool above = &o == &object ? parentActive : t.parent_->Owner().activeInTree_;
        o.activeInTree_ = above && o.activeSelf_;
        for (auto& c : o.components_) activationScratch_.push_back(c.get());
    });
    if (!object.activeInTree_)
        for (size_t i = begin; i < activationScratch_.size(); ++i)
            if (Component* c = activationScratch_[i].TryGet()) RoutinesStopHost(*c);
    SyncSubtree(begin);
}

// activationScratch_ works as a stack shared by nested activations, each owning the entries from
// its begin upward. If this call owns 0 to 4 and a hook activates an object with 3 components, the
// nested call uses 5 to 7 and shrinks the list back to 5. Indexing is required, since nested calls
// can reallocate the list.
void World::SyncSubtree(size_t begin) {
    for (size_t i = begin; i < activationScratch_.size(); ++i)
        if (Component* c = activationScratch_[i].TryGet()) Sync(*c);
    activationScratch_.resize(begin);
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    Sync(c);
}

// Leaves the object in no list, so the caller must link it again or dispose of it. The scene is
// looked up through scene_, which must still name the old one at this point.
void World::DetachFromParentOrScene(SceneObject& o) {
    Transform& t = *o.transform_;
    if (Transform* parent = t.parent_) {
        auto& siblings = parent->children_;
        // Relies on parent_ and children_ agreeing: erasing the end iterator of a failed search
        // would be undefined.
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent_ = nullptr;
        parent->OnChildrenChanged();
    } else if (SceneData* s = FindScene(o.scene_)) {
        s->roots.Remove(o);
    } else {
        outsideScenes_.Remove(o);
    }
}

namespace {

// Whether `parent` is `child` or one of its descendants: climbs from the parent and walks the
// child's subtree a step at a time each, so the cost is bounded by the smaller of the two.
bool IsInSubtree(const Transform& parent, const Transform& child) {
    if (&parent == &child) return true;
    // The usual quick exit: a leaf has no descendants that could be the new parent.
    if (ChildrenOf(child).empty()) return false;
    WalkStack stack;
    stack->push_back({&child, 0});
    // Each round climbs one ancestor and looks at one more node of the subtree. For a child with
    // two leaf children and a parent 1000 levels deep, the subtree is used up in the third round
    // and the answer is false without climbing further.
    for (const Transform* up = parent.Parent();; up = up ? up->Parent() : nullptr) {
        if (up == &child) return true;
        if (!up) return false;
        while (!stack->empty()) {
            WalkFrame& top = stack->back();
            const auto& children = ChildrenOf(*top.node);
            if (top.next >= children.size()) {
                stack->pop_back();
                // Popping a finished frame does not use up the round; the loop goes on until it
                // has looked at a node or the stack is empty.
                continue;
            }
            const Transform* next = children[top.next++];
            if (next == &parent) return true;
            if (!ChildrenOf(*next).empty()) stack->push_back({next, 0});
            break;
        }
        if (stack->empty()) return false;
    }
}

}  // namespace

void World::SetSceneOfSubtree(SceneObject& root, uint32_t scene) {
    WalkSubtree(*root.transform_, [scene](Transform& t) { t.Owner().scene_ = scene; });
}

void World::SetParent(Transform& child, Transform* parent, KeepWorld keep) {
    SceneObject& o = child.Owner();
    // Setting the same parent again changes nothing, not even the place among the siblings.
    if (parent == child.parent_) return;
    // Checked before anything is changed, so the hierarchy is intact when this throws.
    if (parent && IsInSubtree(*parent, child))
        throw ArgumentError("A transform cannot be parented to itself or to one of its descendants.", "parent");
    Vec3 worldPos, worldScale;
    Quat worldRot;
    // The world pose depends on the old chain of parents, so it is read before the child is
    // detached.
    if (keep == KeepWorld::Yes) {
        worldPos = child.Position();
        worldRot = child.Rotation();
        worldScale = child.WorldScale();
    }
    Transform* oldParent = child.parent_;
    DetachFromParentOrScene(o);
    if (parent) {
        child.parent_ = parent;
        parent->children_.push_back(&child);
        // Children live in their root's scene.
        if (o.scene_ != parent->Owner().scene_) SetSceneOfSubtree(o, parent->Owner().scene_);
    } else {
        SceneData* s = FindScene(o.scene_);
        if (!s || !s->loaded) s = &ActiveScene();
        o.scene_ = s->id;
        s->roots.PushBack(o);
    }
    if (keep == KeepWorld::Yes) {
        const Vec3 ps = parent ? parent->WorldScale() : Vec3{1.0f, 1.0f, 1.0f};
        const Quat pr = parent ? parent->Rotation() : Quat::Identity();
        child.localRotation_ = (pr.Inverse() * worldRot).Normalized();
        child.localPosition_ = parent ? parent->WorldToLocalPoint(worldPos) : worldPos;
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is 0 no local value can restore the world scale, and 0 avoids an infinite
        // or undefined one.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        child.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Needed for KeepWorld::No as well: the local pose is the same, but the world pose now follows
    // another parent.
    child.MarkDirty();
    if (oldParent) oldParent->OnChildrenChanged();
    if (parent) parent->OnChildrenChanged();
    // The hooks come once the links and the pose are final, so a subtype can read both.
    child.OnParentChanged();
    if (keep == KeepWorld::Yes) child.OnLocalPositionWritten();

    // Activity follows the new parent.
    RefreshActivity(o);
}

// Sets flags and runs no hooks. Doomed means that destruction has been decided, and Sync then
// neither creates nor enables; dying_ is set later, when the teardown itself begins.
void World::Doom(Object& object) {
    object.SetDoomed();
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        WalkSubtree(*so->transform_, [](Transform& t) {
            SceneObject& o = t.Owner();
            o.SetDoomed();
            for (auto& c : o.components_) c->SetDoomed();
        });
    }
}

void World::Destroy(Object& object) {
    if (object.IsDoomed()) return;
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->dying_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its scene object instead.", c);
            return;
        }
    }
    if (auto* so = dynamic_cast<SceneObject*>(&object); so && so->dying_) return;
    // Dooming takes effect at once, the teardown in RunDestructionPhase. A second request for the
    // same object, or for something inside its doomed subtree, stops at the IsDoomed test above.
    Doom(object);
    pendingDestroy_.push_back(&object);
}

void World::DestroyAfter(const Ref<Object>& object, float seconds) {
    if (!object) return;
    // The object is not doomed while it waits. With zero or negative seconds it is due at the next
    // destruction phase.
    delayed_.push_back(DelayedDestroy{object, Time::NowDouble() + static_cast<double>(seconds)});
}

void World::DestroyNow(Object& object) {
    // There is no IsDoomed test here, so an object already queued by Destroy can still be torn
    // down at once; its entry in the queue then no longer resolves and is skipped.
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        DestroyObjectNow(*so);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its scene object instead.", c);
            return;
        }
        DestroyComponentNow(*c);
    } else {
        // An object of another kind loses its handle here, but its memory is not freed by this
        // call.
        object.SetDoomed();
        object.ReleaseHandle();
    }
    FlushGraveyard();
}

void World::DestroyComponentNow(Component& c) {
    if (c.dying_) return;
    // Set before the hooks, so a hook that destroys the same component again returns at the test
    // above.
    c.dying_ = true;
    c.SetDoomed();
    Ref<Component> keep(&c);
    if (c.live_) {
        c.live_ = false;
        c.RefreshRunnable();
        Invoke(c, Hook::Disabled);
    }
    // A component that was never created gets no OnDestroyed, which keeps the two hooks paired.
    // The component moves to the graveyard after its hooks have run.
    if (c.created_) Invoke(c, Hook::Destroyed);
    RoutinesStopHost(c);
    SceneObject& owner = *c.owner_;
    auto& list = owner.components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) {
            graveyard_.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    c.ReleaseHandle();
}

void World::DestroyObjectNow(SceneObject& root) {
    if (root.dying_) return;
    std::vector<SceneObject*> subtree;
    auto collect = [&subtree](Transform& t) { subtree.push_back(&t.Owner()); };
    WalkSubtree(*root.transform_, collect);
    std::vector<Ref<Component>> comps;
    // The whole subtree is flagged before the first hook, so during the hooks Attach refuses new
    // components on any of these objects and Sync enables nothing in them.
    for (SceneObject* o : subtree) {
        o->dying_ = true;
        o->SetDoomed();
        for (auto& c : o->components_) {
            c->SetDoomed();
            comps.push_back(c.get());
        }
    }
    for (auto& r : comps) {
        Component* c = r.TryGet();
        // An earlier hook may already have destroyed this component directly; its hooks must not
        // run twice.
        if (!c || c->dying_) continue;
        c->dying_ = true;
        if (c->live_) {
            c->live_ = false;
            c->RefreshRunnable();
            Invoke(*c, Hook::Disabled);
        }
        if (c->created_) Invoke(*c, Hook::Destroyed);
        RoutinesStopHost(*c);
    }
    // Objects added under the root by the hooks go too.
    subtree.clear();
    WalkSubtree(*root.transform_, collect);
    // Detached after the hooks, so that they can still reach the parent and the scene.
    DetachFromParentOrScene(root);
    for (SceneObject* o : subtree) {
        // Components on objects found by the second walk alone are flagged and released here
        // without hooks.
        for (auto& c : o->components_) {
            c->dying_ = true;
            c->ReleaseHandle();
        }
        o->ReleaseHandle();
    }
    for (SceneObject* o : subtree) {
        // With the links cut, no transform of the subtree points at another, so the order of
        // deletion does not matter. The graveyard takes ownership of the object, which
        // CreateObject made with new and the hierarchy held by raw pointer.
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
        graveyard_.emplace_back(o);
    }
}

void World::FlushGraveyard() {
    // Does one of two jobs. During a pass it nulls the entries of dying components and keeps list
    // sizes and memory as they are, so running loops stay valid; outside a pass it compacts the
    // lists and deletes. RunPass and RunFirstFrames call it again when they finish.
    if (passIterating_ > 0 || graveyard_.empty()) {
        if (passIterating_ > 0 && !graveyard_.empty()) {
            // Null the entries now so the running pass skips them; memory goes afterwards.
            for (auto& list : passItems_)
                for (auto& c : list)
                    if (c && c->dying_) c = nullptr;
            for (auto& e : pendingStart_)
                if (e.component && e.component->dying_) e.component = nullptr;
            for (auto& e : startScratch_)
                if (e.component && e.component->dying_) e.component = nullptr;
        }
        return;
    }
    auto gone = [](const PassEntry& e) { return !e.component || e.component->dying_; };
    for (size_t p = 0; p < static_cast<size_t>(Pass::Count); ++p) {
        auto& keys = passes_[p];
        auto& items = passItems_[p];
        // Compacts in place and keeps the sorted order, moving keys and items together: A, null, B
        // becomes A, B in both.
        size_t out = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i] || items[i]->dying_) continue;
            keys[out] = keys[i];
            items[out] = items[i];
            ++out;
        }
        keys.resize(out);
        items.resize(out);
    }
    std::erase_if(pendingStart_, gone);
    std::erase_if(startScratch_, gone);
    // Deleting may run destructors that destroy more; take the list first.
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(graveyard_);
    // Objects destroyed by these destructors go into the now empty graveyard_ and not into the
    // list being cleared.
    dead.clear();
}

void World::RunDestructionPhase() {
    // Delayed requests are turned into ordinary ones first, so an object that has come due is torn
    // down in this same phase.
    if (!delayed_.empty()) {
        const double now = Time::NowDouble();
        for (size_t i = 0; i < delayed_.size(); ++i) {
            if (!delayed_[i].target) continue;
            if (now >= delayed_[i].due) {
                Object* o = delayed_[i].target.TryGet();
                // An emptied target marks the entry as done; erase_if below removes it together
                // with entries whose object has gone by other means.
                delayed_[i].target.Reset();
                if (o) Destroy(*o);
            }
        }
        std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.target; });
    }
    // The size is read again each round because hooks may call Destroy: what they add is torn down
    // in this phase too. The index also survives a reallocation of the list.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i].TryGet();
        if (!o) continue;
        if (auto* so = dynamic_cast<SceneObject*>(o))
            DestroyObjectNow(*so);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(*c);
        else
            o->ReleaseHandle();
    }
    pendingDestroy_.clear();
    FlushGraveyard();
}

void World::MarkPersistent(SceneObject& object) {
    // Persistence applies to a whole tree, so marking a child moves its root and everything under
    // it.
    Transform* t = object.transform_;
    while (t->parent_) t = t->parent_;
    SceneObject& root = t->Owner();
    SceneData& p = PersistentScene();
    if (root.scene_ == p.id) return;
    MoveToScene(root, p);
}

// ---- scenes --------------------------------------------------------------------------

SceneData* World::FindScene(uint32_t id) noexcept {
    // 0 is the id of no scene; objects outside the scenes carry it.
    if (id == 0) return nullptr;
    for (auto& s : scenes)
        if (s->id == id) return s.get();
    return nullptr;
}

SceneData& World::CreateScene(std::string name, int buildIndex, bool persistent) {
    auto s = std::make_unique<SceneData>();
    s->id = nextSceneId++;
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    s->persistent = persistent;
    scenes.push_back(std::move(s));
    // Refers to the SceneData on the heap, so it stays valid when the vector of pointers grows.
    SceneData& made = *scenes.back();
    // The first ordinary scene becomes active by itself, as does one created after the active
    // scene was unloaded.
    if (!persistent && !FindScene(activeScene)) activeScene = made.id;
    return made;
}

SceneData& World::PersistentScene() {
    if (SceneData* s = FindScene(persistentScene)) return *s;
    SceneData& s = CreateScene("Persistent", -1, true);
    persistentScene = s.id;
    return s;
}

SceneData& World::ActiveScene() {
    if (SceneData* s = FindScene(activeScene); s && s->loaded) return *s;
    return CreateScene("", -1, false);
}

void World::MoveToScene(SceneObject& root, SceneData& scene) {
    if (root.transform_->parent_) {
        Log::Error("Only a root object can move to another scene.", &root);
        return;
    }
    if (root.scene_ == scene.id) return;
    // Detaching finds the old root list through scene_, so the ids may be rewritten only
    // afterwards.
    DetachFromParentOrScene(root);
    SetSceneOfSubtree(root, scene.id);
    scene.roots.PushBack(root);
    RefreshActivity(root);  // a tree from outside the scenes comes alive
}

void World::UnloadScene(uint32_t id) {
    SceneData* s = FindScene(id);
    if (!s) return;
    if (s->persistent) {
        Log::Error("The persistent scene cannot be unloaded.");
        return;
    }
    // Objects created by destruction hooks in this scene go too.
    while (SceneObject* root = s->roots.Front()) {
        // A dying root is one whose teardown is already running, for instance when its hook asked
        // for this unload. DestroyObjectNow would return without unlisting it and this loop would
        // not end, so it is unlisted here.
        if (root->dying_) {
            s->roots.Remove(*root);
            continue;
        }
        DestroyObjectNow(*root);
        // The hooks may have unloaded this scene themselves, so the pointer is looked up again
        // each round.
        s = FindScene(id);
        if (!s) break;
    }
    FlushGraveyard();
    std::erase_if(scenes, [id](const auto& sd) { return sd->id == id; });
    // With id 0 the next ActiveScene call, or the next ordinary scene created, supplies a new
    // active scene.
    if (activeScene == id) activeScene = 0;
}

// ---- the frame -----------------------------------------------------------------------

int World::AddSlot(FrameSlot slot, std::function<void()> callback) {
    const int token = nextSlotToken_++;
    slots_.push_back(SlotEntry{token, slot, std::move(callback), false});
    return token;
}

void World::RemoveSlot(int token) {
    // During a RunSlot entries are just marked, which keeps its indices valid and stops a removed
    // callback from being called later in the run. The outermost RunSlot erases them.
    for (auto& s : slots_)
        if (s.token == token) s.removed = true;
    if (slotIterating_ == 0) std::erase_if(slots_, [](const SlotEntry& s) { return s.removed; });
}

void World::RunSlot(FrameSlot slot) {
    ++slotIterating_;
    // Callbacks added during the run lie beyond this count and wait for the next RunSlot of their
    // slot.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        if (slots_[i].removed || slots_[i].slot != slot) continue;
        auto& cb = slots_[i].callback;
        Guarded(nullptr, [&cb] { cb(); });
    }
    if (--slotIterating_ == 0) std::erase_if(slots_, [](const SlotEntry& s) { return s.removed; });
}

// Runs one frame in a fixed order and returns false once the game has quit. phase is set ahead of
// each stage, so code called from it can tell where in the frame it is.
bool World::RunFrame(const FrameOptions& options) {
    if (hasQuit) return false;
    phase = FramePhase::Clock;
    TimeDriver::BeginFrame(options.unscaled);
    phase = FramePhase::Input;
    RunSlot(FrameSlot::Input);
    phase = FramePhase::HostMessages;
    RunSlot(FrameSlot::HostMessages);
    phase = FramePhase::FirstFrame;
    // Comes before the fixed steps, so a component started now gets OnFirstFrame ahead of its
    // first OnFixedStep or OnFrame.
    RunFirstFrames();

    phase = FramePhase::FixedStep;
    // A fixedSteps of 3 runs exactly three steps and 0 runs none; a negative value leaves the
    // number to the clock.
    for (int n = 0; options.fixedSteps >= 0 ? n < options.fixedSteps : TimeDriver::FixedStepDue(); ++n) {
        TimeDriver::BeginFixedStep();
        RunSlot(FrameSlot::FixedStepBegin);
        // Component hooks run before the physics slot, so what they write is in place for the same
        // step.
        RunPass(Pass::Fixed);
        RunSlot(FrameSlot::PhysicsStep);
        RunSlot(FrameSlot::Contacts);
        TimeDriver::EndFixedStep();
    }

    phase = FramePhase::UiDispatch;
    RunSlot(FrameSlot::UiDispatch);
    phase = FramePhase::Frame;
    RunPass(Pass::Frame);
    phase = FramePhase::Routines;
    RoutinesResume();
    RunSlot(FrameSlot::Tweens);
    phase = FramePhase::Crowd;
    RunSlot(FrameSlot::Crowd);
    phase = FramePhase::Animator;
    RunSlot(FrameSlot::Animator);
    phase = FramePhase::LateFrame;
    // Late hooks follow the Animator slot and precede Ik, so they see the frame after the former
    // and can still influence the latter.
    RunPass(Pass::Late);
    phase = FramePhase::Ik;
    RunSlot(FrameSlot::Ik);
    phase = FramePhase::Audio;
    RunSlot(FrameSlot::Audio);
    phase = FramePhase::Visibility;
    RunSlot(FrameSlot::Visibility);
    phase = FramePhase::Render;
    RunSlot(FrameSlot::Render);
    phase = FramePhase::Gui;
    RunSlot(FrameSlot::Gui);
    for (int i = 0; i < options.guiEvents; ++i) RunPass(Pass::Gui);
    phase = FramePhase::EndOfFrame;
    RoutinesEndOfFrame();
    phase = FramePhase::Destruction;
    // Objects doomed during the frame stay in memory through the render and GUI stages and are
    // torn down here, before the scene-load slot.
    RunDestructionPhase();
    phase = FramePhase::SceneLoad;
    RunSlot(FrameSlot::SceneLoad);
    // A quit requested at any point of the frame waits until its stages are complete.
    if (quitRequested) DoQuit();
    phase = FramePhase::Idle;
    return !hasQuit;
}

void World::DoQuit() {
    phase = FramePhase::Quit;
    hasQuit = true;
    std::vector<Ref<Component>> all;
    // Collected first and called afterwards, because quit hooks may change the hierarchy that is
    // being walked.
    VisitAllObjects(
        [](SceneObject& o, void* ctx) {
            if (!o.IsActiveInTree()) return true;
            for (size_t i = 0; i < o.ComponentCount(); ++i)
                static_cast<std::vector<Ref<Component>>*>(ctx)->push_back(&o.ComponentAt(i));
            return true;
        },
        &all);
    for (auto& r : all)
        if (Component* c = r.TryGet(); c && c->created_ && !c->IsDoomed()) Invoke(*c, Hook::AppQuit);
    // Raised after the components' quit hooks and before the teardown, while the scenes' objects
    // still exist.
    quitting.Raise();
    // The survivors, scene by scene, the persistent scene last.
    std::vector<uint32_t> ids;
    for (auto& s : scenes)
        if (!s->persistent) ids.push_back(s->id);
    if (SceneData* p = FindScene(persistentScene)) ids.push_back(p->id);
    // Works on copied ids, since destruction hooks may add or unload scenes while this loop runs.
    for (uint32_t id : ids) {
        SceneData* s = FindScene(id);
        while (SceneObject* root = s ? s->roots.Front() : nullptr) {
            if (root->dying_) {
                s->roots.Remove(*root);
            } else {
                DestroyObjectNow(*root);
            }
            s = FindScene(id);
        }
    }
    FlushGraveyard();
}

void World::Reset() {
    // Destroy everything with its hooks, then clear the tables.
    for (int round = 0; round < 4; ++round) {
        // Destruction hooks may create objects and scenes, so the ids are gathered anew in each
        // round.
        std::vector<uint32_t> ids;
        for (auto& s : scenes) ids.push_back(s->id);
        for (uint32_t id : ids) {
            SceneData* s = FindScene(id);
            while (SceneObject* root = s ? s->roots.Front() : nullptr) {
                if (root->dying_)
                    s->roots.Remove(*root);
                else
                    DestroyObjectNow(*root);
                s = FindScene(id);
            }
        }
        while (SceneObject* root = outsideScenes_.Front()) {
            if (root->dying_)
                outsideScenes_.Remove(*root);
            else
                DestroyObjectNow(*root);
        }
        FlushGraveyard();
    }
    // nextSceneId is not set back, so an id kept from before the reset does not match a scene made
    // after it. Callbacks added with AddSlot stay registered.
    scenes.clear();
    activeScene = persistentScene = 0;
    for (auto& list : passes_) list.clear();
    for (auto& list : passItems_) list.clear();
    pendingStart_.clear();
    startScratch_.clear();
    pendingDestroy_.clear();
    delayed_.clear();
    batch_.clear();
    batchDepth_ = 0;
    activationScratch_.clear();
    phase = FramePhase::Idle;
    quitRequested = hasQuit = false;
    quitting.DisconnectAll();
    for (auto& s : startup) s.ran = false;
    RoutinesReset();
}

// Visits the loaded ordinary scenes in list order and the persistent scene last; objects outside
// the scenes are left out. Inactive objects are included, so callers filter. The visitor returns
// false to end the whole visit. It must not add or remove scenes, since the list is being
// iterated; the callers here collect Refs and act afterwards.
void VisitAllObjects(bool (*visit)(SceneObject&, void*), void* context) {
    World& w = World::Get();
    auto visitOne = [&](Transform& t) {
        SceneObject& o = t.Owner();
        // A doomed object is skipped with its children once IsAlive() is false; until then it is
        // still visited.
        if (o.IsDoomed() && !o.IsAlive()) return WalkStep::Skip;
        return visit(o, context) ? WalkStep::Into : WalkStep::Stop;
    };
    auto visitScene = [&](SceneData& s) {
        RootList::Walk walk(s.roots);
        for (size_t i = 0; i < s.roots.SlotCount(); ++i)
            if (SceneObject* root = s.roots.Slot(i); root && !WalkSubtree(root->GetTransform(), visitOne))
                return false;
        return true;
    };
    for (auto& s : w.scenes)
        if (!s->persistent && s->loaded && !visitScene(*s)) return;
    if (SceneData* p = w.FindScene(w.persistentScene)) visitScene(*p);
}

}  // namespace engine::detail
