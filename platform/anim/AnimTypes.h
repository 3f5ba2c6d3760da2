#pragma once
// The animation types in the type registry, the store's loaders for clip (".anim"),
// controller (".controller") and override controller (".overrideController") files, and the
// data forms of the values that scene and data files name (see docs/data-files.md):
//
//   AnimationClipPtr     {"$asset": "Anim/Walk.anim"}
//   AnimatorController   {"$asset": "Anim/Enemy.controller"} (or an ".overrideController")
//
// null (or a missing field) is none. Include this header wherever a registered type has a
// field of one of these types (lists of them too).
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

// Registers the animation components, behaviours and values and the store's loaders.
void RegisterAnimTypes();

ENGINE_ENUM(PoseProperty, "Engine.Animation.PoseProperty", PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, ScaleX,
            ScaleY, ScaleZ)
ENGINE_ENUM(AnimatorParameterType, "Engine.Animation.AnimatorParameterType", Float, Int, Bool, Trigger)
ENGINE_ENUM(ConditionMode, "Engine.Animation.AnimatorConditionMode", If, IfNot, Greater, Less, Equals, NotEquals)

// A clip as a stored asset (what the ".anim" loader makes).
class AnimationClipAsset : public Object {
    ENGINE_TYPE_NO_MEMBERS(AnimationClipAsset, Object, "Engine.Animation.AnimationClipAsset");

public:
    AnimationClipAsset() = default;
    explicit AnimationClipAsset(AnimationClipPtr clip) : clip_(std::move(clip)) {}
    const AnimationClipPtr& Clip() const { return clip_; }

    // Reads a clip file; `path` names it in error lines. Null when the text is not a clip.
    static AnimationClipPtr Parse(const std::string& path, const std::string& text);

private:
    AnimationClipPtr clip_;
};

// A controller or override controller as a stored asset.
class AnimatorControllerAsset : public Object {
    ENGINE_TYPE_NO_MEMBERS(AnimatorControllerAsset, Object, "Engine.Animation.AnimatorControllerAsset");

public:
    AnimatorControllerAsset() = default;
    explicit AnimatorControllerAsset(AnimatorController controller) : controller_(std::move(controller)) {}
    const AnimatorController& Controller() const { return controller_; }

    // Reads a controller file or, with `isOverride`, an override controller file.
    static AnimatorController Parse(const std::string& path, const std::string& text, bool isOverride = false);

private:
    AnimatorController controller_;
};

namespace detail {

void FillAnimationClipType(TypeInfo& t);
void FillAnimatorControllerType(TypeInfo& t);

template <>
struct Describer<AnimationClipPtr> {
    static TypeInfo& New() { return NewTypeInfo("Engine.Animation.AnimationClip", TypeKind::Custom, typeid(AnimationClipPtr)); }
    static void Fill(TypeInfo& t) { FillAnimationClipType(t); }
};
template <>
struct Describer<AnimatorController> {
    static TypeInfo& New() {
        return NewTypeInfo("Engine.Animation.AnimatorController", TypeKind::Custom, typeid(AnimatorController));
    }
    static void Fill(TypeInfo& t) { FillAnimatorControllerType(t); }
};

}  // namespace detail
}  // namespace engine
