#pragma once
// Pre-order walks over a transform's subtree with an explicit stack, so that any depth of
// hierarchy fits the thread's stack. The stacks are reused, so a walk in steady state
// allocates nothing.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Transform;

// What a visitor asks for after seeing a transform.
enum class WalkStep { Into, Skip, Stop };

namespace detail {

struct WalkFrame {
    const Transform* node;
    size_t next;
};

// A stack borrowed from the thread's pool for the length of one walk (walks may nest).
class WalkStack {
public:
    WalkStack();
    ~WalkStack();
    WalkStack(const WalkStack&) = delete;
    WalkStack& operator=(const WalkStack&) = delete;
    std::vector<WalkFrame>& operator*() noexcept { return frames_; }
    std::vector<WalkFrame>* operator->() noexcept { return &frames_; }

private:
    std::vector<WalkFrame> frames_;
};

const std::vector<Transform*>& ChildrenOf(const Transform& t) noexcept;

}  // namespace detail

// Visits `root` and then its descendants in pre-order (children in order). The visitor takes
// a Transform& and returns void or a WalkStep: Skip leaves out the children, Stop ends the
// walk. Children added during the walk are visited; false when stopped.
template <class Visit>
bool WalkSubtree(const Transform& root, Visit&& visit) {
    auto step = [&](const Transform& t) {
        Transform& mutableT = const_cast<Transform&>(t);
        if constexpr (std::is_void_v<decltype(visit(mutableT))>) {
            visit(mutableT);
            return WalkStep::Into;
        } else {
            return visit(mutableT);
        }
    };
    const WalkStep first = step(root);
    if (first == WalkStep::Stop) return false;
    if (first == WalkStep::Skip || detail::ChildrenOf(root).empty()) return true;
    detail::WalkStack stack;
    stack->push_back({&root, 0});
    while (!stack->empty()) {
        detail::WalkFrame& top = stack->back();
        const std::vector<Transform*>& children = detail::ChildrenOf(*top.node);
        if (top.next >= children.size()) {
            stack->pop_back();
            continue;
        }
        const Transform& child = *children[top.next++];
        const WalkStep s = step(child);
        if (s == WalkStep::Stop) return false;
        if (s == WalkStep::Into && !detail::ChildrenOf(child).empty()) stack->push_back({&child, 0});
    }
    return true;
}

}  // namespace engine
