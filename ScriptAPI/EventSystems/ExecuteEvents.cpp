/*
 * Holds the parts of event dispatch that do not depend on the handler type: the test for a
 * component that may receive events, the list pools, the walk up the hierarchy and the error
 * reports. The templates in the header borrow a handler list here, fill it and hand it back. The
 * pool and the event chain are static containers shared by all dispatches, and ResetStatics
 * empties both.
 */
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Behaviour.h"

namespace DivivUvozev::EventSystems
{
namespace
{
// Room reserved up front, not a limit: a deeper hierarchy just makes the vector grow.
constexpr size_t kTransformListCapacity = 30;
} // namespace

std::vector<ExecuteEvents::HandlerList*>& ExecuteEvents::HandlerListPool()
{
    static auto* const pool = new std::vector<HandlerList*>();  // emptied by ResetStatics, never destroyed
    return *pool;
}

// A component that is not a Behaviour has no enabled state to ask for and is accepted.
bool ExecuteEvents::ShouldSendToComponent(Component& component)
{
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && Ref<Behaviour>(behaviour) != nullptr)
        return behaviour->enabled() && behaviour->isActiveAndEnabled();
    return true;
}

// The list comes from the pool, so the caller has to give it back through
// ComponentListPool::Release, as GetEventList does.
Ref<UI::ComponentListPool::List> ExecuteEvents::TakeComponentsOf(const Ref<GameObject>& go)
{
    Ref<UI::ComponentListPool::List> components = UI::ComponentListPool::Get();
    go->GetComponents<Component>(components);
    return components;
}

// The list belongs to the caller until ReleaseHandlerList. A list in use is not in the pool, so a
// nested dispatch gets a different one, newly made if the pool is empty.
ExecuteEvents::HandlerList* ExecuteEvents::TakeHandlerList()
{
    std::vector<HandlerList*>& pool = HandlerListPool();
    if (pool.empty())
        return new HandlerList();
    HandlerList* list = pool.back();
    pool.pop_back();
    return list;
}

void ExecuteEvents::ReleaseHandlerList(HandlerList* list)
{
    // Drops the references now, so an idle list keeps no component alive. The vector keeps its
    // capacity for the next use.
    list->clear();
    HandlerListPool().push_back(list);
}

void ExecuteEvents::ResetStatics()
{
    std::vector<HandlerList*>& pool = HandlerListPool();
    for (HandlerList* list : pool)
        delete list;
    pool.clear();
    InternalTransformList().clear();
}

void ExecuteEvents::LogHandlerError(const Ref<System::Exception>& exception)
{
    Debug::LogException(exception);
}

std::vector<Ref<Transform>>& ExecuteEvents::InternalTransformList()
{
    static auto* const list = [] {
        auto* made = new std::vector<Ref<Transform>>();  // emptied by ResetStatics, never destroyed
        made->reserve(kTransformListCapacity);
        return made;
    }();
    return *list;
}

// Fills the chain from root upwards, root included: for a label inside a button inside a panel it
// holds label, button, panel. A none root leaves it empty, because the old content is cleared
// first.
void ExecuteEvents::GetEventChain(const Ref<GameObject>& root, std::vector<Ref<Transform>>& eventChain)
{
    eventChain.clear();
    if (root == nullptr)
        return;
    for (Ref<Transform> t = root->transform(); t != nullptr; t = t->parent())
        eventChain.push_back(t);
}

void ExecuteEvents::RaiseInvalidType(const Ref<BaseEventData>& data, ScriptRuntime::Class* expected)
{
    // A none record has no type to name.
    if (data.Get() == nullptr)
        ScriptRuntime::Raise<System::NullReferenceException>("");
    ScriptRuntime::Raise<System::ArgumentException>("Invalid type: " + data->GetClass()->FullName() +
                                                    " passed to event expecting " + expected->FullName());
}

void ExecuteEvents::DescribeScriptClass(ScriptRuntime::ClassBuilder<ExecuteEvents>& b)
{
    b.Name("DivivUvozev.EventSystems", "ExecuteEvents").Flags(ScriptRuntime::kClassAbstract);
}
} // namespace DivivUvozev::EventSystems
