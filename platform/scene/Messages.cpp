/*
 * Delivers a message to a scene object's components by looking the method up by name in their
 * reflected types. SendToObjectByName finds an active object and hands over to SendByName, which
 * snapshots the components into a reusable list and invokes each match. HasMessageReceiver answers
 * from the same lookup without calling anything.
 */
#include "platform/scene/Messages.h"

#include <deque>
#include <vector>

#include "platform/core/Log.h"
#include "platform/reflect/Type.h"
#include "platform/scene/Routine.h"

namespace engine {

namespace {

// The component lists of the sends under way, one per nesting level (a method that takes a
// message may send another), kept so that sends allocate nothing once warmed up.
struct SendScratch {
    // A deque, since adding a level at the end leaves references to the outer levels' lists valid
    // while those sends still iterate.
    std::deque<std::vector<Ref<Component>>> levels;
    size_t depth = 0;
};

class ScratchLevel {
public:
    ScratchLevel() : scratch_(Scratch()) {
        // The first send finds depth 0 and no lists, so it adds one; a send nested in it adds a
        // second at depth 1. Later sends reuse both.
        if (scratch_.levels.size() <= scratch_.depth) scratch_.levels.emplace_back();
        list_ = &scratch_.levels[scratch_.depth++];
        list_->clear();
    }
    ~ScratchLevel() { --scratch_.depth; }
    ScratchLevel(const ScratchLevel&) = delete;
    ScratchLevel& operator=(const ScratchLevel&) = delete;
    std::vector<Ref<Component>>& List() { return *list_; }

private:
    static SendScratch& Scratch() {
        static SendScratch scratch;
        return scratch;
    }
    SendScratch& scratch_;
    std::vector<Ref<Component>>* list_;
};

}  // namespace

bool SendByName(SceneObject& target, std::string_view method, const std::optional<Value>& arg) {
    ScratchLevel level;
    std::vector<Ref<Component>>& components = level.List();
    // Handles rather than pointers: a method may destroy a sibling, whose handle then gives null
    // below. Components added during the send do not get the message.
    for (size_t i = 0; i < target.ComponentCount(); ++i) components.emplace_back(&target.ComponentAt(i));
    bool taken = false;
    for (const Ref<Component>& ref : components) {
        Component* c = ref.TryGet();
        if (!c || c->IsDoomed()) continue;
        const TypeInfo* type = TypeOfInstance(*c);
        if (!type) continue;
        const MethodInfo* m = type->FindMethod(method);
        // A one-parameter method is passed over when no argument was given, and does not count as
        // taking the message.
        if (!m || (m->arity == 1 && !arg)) continue;
        // Set before the call, so a method that throws or is refused for its result still counts
        // as taken.
        taken = true;
        try {
            // The method expects a pointer to the class that declares it, which may be a base of
            // the component's exact type.
            void* self = type->Upcast(type->FromObject(c), *m->owner);
            const Value* a = m->arity == 1 ? &*arg : nullptr;
            if (m->ReturnsVoid()) {
                m->invoke(self, a, nullptr);
            } else if (m->Returns<Routine>()) {
                // The invoked method fills this local, which is then moved into the behaviour that
                // hosts it.
                Routine routine;
                m->invoke(self, a, &routine);
                if (auto* b = dynamic_cast<Behaviour*>(c))
                    b->StartRoutine(std::move(routine));
                else
                    Log::Error("A routine method can only be sent to a behaviour: " + std::string(method), c);
            } else {
                Log::Error("A method with a result cannot take a message: " + std::string(method), c);
            }
        } catch (const std::exception& e) {
            Log::Exception(e, c);
        } catch (...) {
            Log::Write(LogLevel::Exception, "unknown exception", c);
        }
    }
    if (!taken)
        Log::Warning("No component of \"" + target.Name() + "\" takes the message \"" + std::string(method) + "\"",
                     &target);
    return taken;
}

bool HasMessageReceiver(const SceneObject& target, std::string_view method, bool withArgument) {
    for (size_t i = 0; i < target.ComponentCount(); ++i) {
        Component& c = target.ComponentAt(i);
        if (c.IsDoomed()) continue;
        const TypeInfo* type = TypeOfInstance(c);
        if (!type) continue;
        const MethodInfo* m = type->FindMethod(method);
        // A method without parameters matches either way, since SendByName drops a surplus
        // argument.
        if (m && (m->arity == 0 || withArgument)) return true;
    }
    return false;
}

bool SendToObjectByName(std::string_view objectName, std::string_view method, const std::optional<Value>& arg) {
    SceneObject* target = FindActiveByName(objectName);
    if (!target) {
        Log::Warning("No active object named \"" + std::string(objectName) + "\" for the message \"" +
                     std::string(method) + "\"");
        return false;
    }
    return SendByName(*target, method, arg);
}

}  // namespace engine
