#pragma once
// Scene files and object templates: serialised object trees (format: docs/data-files.md).
//
// Loading never throws and never stops at a bad item: an unknown type, field or reference,
// or a value of the wrong form, is an error line naming the file and the item, and the rest
// loads. The components' creation hooks run after the whole tree is built and wired,
// ordered by execution key, then file order.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/SceneTypes.h"

namespace engine {

struct SceneFileData;

class SceneFile {
public:
    // Parses the text; null (with an error line) when it is not a scene file at all.
    static std::shared_ptr<const SceneFileData> Parse(std::string_view text, std::string fileName);

    // Builds the file's objects at the root of `scene` (which must be loaded) and returns the
    // roots in file order. Problems are reported on the first build of a parsed file only.
    static std::vector<Ref<SceneObject>> Build(const SceneFileData& data, Scene scene);

    // The objects and their hierarchies as scene-file text. References to objects inside
    // become "$ref", references to stored assets "$asset"; others are written as null with
    // a warning.
    static std::string Write(std::span<SceneObject* const> roots);
};

// An object template: a scene file with one root, stored as an asset. Its first
// instantiation builds the file into a prototype tree kept outside every scene (inactive,
// hookless, found by no lookup); every instantiation clones that tree. The prototype is built
// again after a world reset, after the asset store's files change (when the file refers to
// assets) and once a type the file named unknown is registered; it goes with the template.
class Template final : public Object {
    ENGINE_TYPE_NO_MEMBERS(Template, Object, "Engine.Template");

public:
    explicit Template(std::shared_ptr<const SceneFileData> data) : data_(std::move(data)) {}
    Template() = default;
    ~Template() override;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // A copy of the tree with its root at `position` and `rotation` (world), under `parent`
    // when given (else at the root of the active scene). Active copies have run their
    // creation hooks when this returns. Absent for an empty template, or one whose build
    // failed (reported once).
    Ref<SceneObject> Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const;
    // As above, returning the copy's first T.
    template <class T>
    Ref<T> Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const {
        Ref<SceneObject> root = Instantiate(position, rotation, parent);
        if (!root) return {};
        return Ref<T>(root->FindInChildren<T>(Inactive::Include));
    }

private:
    enum class State : uint8_t {
        Unbuilt,
        Built,     // instances are cloned from the prototype
        Failed,    // no objects, or the build threw: nothing to instantiate
        FromData,  // a component cannot be copied: every instance is built from the data
    };
    void Prepare() const;
    void Build() const;
    void Release() const;
    Ref<SceneObject> BuildFromData(const Vec3& position, const Quat& rotation, Transform* parent) const;

    std::shared_ptr<const SceneFileData> data_;
    mutable State state_ = State::Unbuilt;
    mutable Ref<SceneObject> prototype_;
    // The prototype's components other than transforms, in file order: the copies are made
    // and created in this order.
    mutable std::vector<const Component*> order_;
    // What the build depended on beyond the file.
    mutable std::vector<std::string> unknownTypes_;
    mutable bool usesAssets_ = false;
    mutable uint64_t pathEpoch_ = 0;
};

}  // namespace engine
