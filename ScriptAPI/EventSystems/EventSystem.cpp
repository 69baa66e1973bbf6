/*
 * Runs the UI event frame: it picks one input module, lets it process input, and offers it sorted
 * raycasts and a guarded selection. Modules call UpdateModules as they switch on or off, and
 * Update chooses from the resulting list in component order. Several systems may be enabled, but
 * only the one in s_Current does anything in Update. A module's Process can call back into
 * RaycastAll and SetSelectedGameObject, which send their results through raycasters and handlers.
 */
#include "ScriptAPI/EventSystems/EventSystem.h"
#include <algorithm>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"

namespace DivivUvozev::EventSystems
{
namespace
{
// Compares instead of subtracting: raycaster priorities default to INT32_MIN, and 0 - INT32_MIN
// would overflow.
int CompareDescending(int32_t lhs, int32_t rhs) { return rhs < lhs ? -1 : (rhs > lhs ? 1 : 0); }
int CompareAscending(float lhs, float rhs) { return lhs < rhs ? -1 : (lhs > rhs ? 1 : 0); }

std::string TextOf(const Ref<GameObject>& object)
{
    return object == nullptr ? std::string() : object->ToString()->ToUTF8();
}
} // namespace

void EventSystem::UpdateModules()
{
    m_SystemInputModules.clear();
    Ref<Component::ListOf<BaseInputModule>> modules = MakeRef<Component::ListOf<BaseInputModule>>();
    GetComponents<BaseInputModule>(modules);
    // Counts down because RemoveAt shifts the later entries. The survivors keep their component
    // order, which is the order of preference in Update.
    for (int i = modules->Count() - 1; i >= 0; --i)
        if ((*modules)[i] == nullptr || !(*modules)[i]->IsActive())
            modules->RemoveAt(i);
    m_SystemInputModules.assign(modules->begin(), modules->end());
}

Ref<BaseEventData> EventSystem::baseEventDataCache()
{
    // Made on first use and then shared; the used mark is not reset here.
    if (m_DummyData == nullptr)
        m_DummyData = MakeRef<BaseEventData>(Ref<EventSystem>(this));
    return m_DummyData;
}

void EventSystem::SetSelectedGameObject(Ref<GameObject> selected, Ref<BaseEventData> pointer)
{
    // Set while handlers run, so a handler that selects something cannot start a second change
    // inside the first. Each later way out must clear it, or no further selection would be
    // possible.
    if (m_SelectionGuard)
    {
        Debug::LogError(System::String::New("Attempting to select " + TextOf(selected) + "while already selecting an object."),
                        Ref<DivivUvozev::Object>(this));
        return;
    }
    m_SelectionGuard = true;
    // Selecting the current object again sends no events.
    if (DivivUvozev::Object::CompareBaseObjects(selected, m_CurrentSelected))
    {
        m_SelectionGuard = false;
        return;
    }
    ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::deselectHandler());
    // Changed between the two events: deselect handlers still see the old object as current,
    // select handlers see the new one.
    m_CurrentSelected = std::move(selected);
    ExecuteEvents::Execute(m_CurrentSelected, pointer, ExecuteEvents::selectHandler());
    m_SelectionGuard = false;
}

// Negative puts lhs first, which means on top. Module criteria count only between different
// modules; after that the higher layer, order and depth win, then the smaller distance. Two hits
// of one module that differ only in depth, 7 and 3, return -1 with the 7 as lhs.
int EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs)
{
    if (!DivivUvozev::Object::CompareBaseObjects(lhs.module, rhs.module))
    {
        Ref<Camera> lhsCamera = lhs.module->eventCamera();
        Ref<Camera> rhsCamera = rhs.module->eventCamera();
        // The camera with the greater depth goes first. With a camera missing on either side, or
        // equal depths, the priorities decide.
        if (lhsCamera != nullptr && rhsCamera != nullptr && lhsCamera->depth() != rhsCamera->depth())
            return lhsCamera->depth() < rhsCamera->depth() ? 1 : -1;
        if (int c = CompareDescending(lhs.module->sortOrderPriority(), rhs.module->sortOrderPriority()))
            return c;
        if (int c = CompareDescending(lhs.module->renderOrderPriority(), rhs.module->renderOrderPriority()))
            return c;
    }
    if (int c = CompareDescending(lhs.sortingLayer, rhs.sortingLayer))
        return c;
    if (int c = CompareDescending(lhs.sortingOrder, rhs.sortingOrder))
        return c;
    if (int c = CompareDescending(lhs.depth, rhs.depth))
        return c;
    if (int c = CompareAscending(lhs.distance, rhs.distance))
        return c;
    // std::sort does not keep the order of equal elements, so the index settles what is left.
    return CompareAscending(lhs.index, rhs.index);
}

void EventSystem::RaycastAll(Ref<PointerEventData> eventData, Ref<RaycastResultList> raycastResults)
{
    raycastResults->Clear();
    // By index: a raycaster switched on or off by another's raycast changes the list under the walk.
    std::vector<Ref<BaseRaycaster>>& raycasters = RaycasterManager::GetRaycasters();
    for (size_t i = 0; i < raycasters.size(); ++i)
    {
        // The copied reference keeps the raycaster usable even if its own raycast takes it off the
        // list.
        Ref<BaseRaycaster> raycaster = raycasters[i];
        if (raycaster != nullptr && raycaster->IsActive())
            raycaster->Raycast(eventData, raycastResults);
    }
    std::sort(raycastResults->begin(), raycastResults->end(),
              [](const RaycastResult& a, const RaycastResult& b) { return RaycastComparer(a, b) < 0; });
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    // The module decides what a pointer id means; with no current module the answer is false.
    return m_CurrentInputModule != nullptr && m_CurrentInputModule->IsPointerOverGameObject(pointerId);
}

Ref<System::String> EventSystem::ToString()
{
    std::string text = "<b>Selected:</b>" + TextOf(m_CurrentSelected) + "\n\n\n";
    text += m_CurrentInputModule != nullptr ? m_CurrentInputModule->ToString()->ToUTF8() : std::string("No module");
    text += "\n";
    return System::String::New(text);
}

void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    // The first system enabled stays current; later ones do not displace it.
    if (s_Current == nullptr)
        s_Current = Ref<EventSystem>(this);
}

void EventSystem::OnDisable()
{
    if (m_CurrentInputModule != nullptr)
    {
        // The module is told while it and this system are still the current ones.
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    if (s_Current.Get() == this)
        s_Current = nullptr;
    UIBehaviour::OnDisable();
}

// The module list is walked by index and each entry held: a module's call may
// switch modules on or off, which refills the list.
void EventSystem::TickModules()
{
    // Ticks each listed module, not just the current one, so that a waiting module can notice
    // input and ask to be activated.
    for (size_t i = 0; i < m_SystemInputModules.size(); ++i)
        if (Ref<BaseInputModule> module = m_SystemInputModules[i]; module != nullptr)
            module->UpdateModule();
}

void EventSystem::ChangeEventModule(const Ref<BaseInputModule>& module)
{
    // Calling with the current module is a no-op, so it is not restarted. Otherwise the old module
    // stops before the new one starts, and m_CurrentInputModule names the old one until both calls
    // return.
    if (m_CurrentInputModule.Get() == module.Get())
        return;
    if (m_CurrentInputModule != nullptr)
        m_CurrentInputModule->DeactivateModule();
    if (module != nullptr)
        module->ActivateModule();
    m_CurrentInputModule = module;
}

void EventSystem::Update()
{
    if (s_Current.Get() != this)
        return;
    TickModules();
    // A frame that switches modules does not process input. A newly enabled system therefore
    // activates its module in one Update and calls Process in the next.
    bool changedModule = false;
    for (size_t i = 0; i < m_SystemInputModules.size(); ++i)
    {
        Ref<BaseInputModule> module = m_SystemInputModules[i];
        // The first supported module that wants to run wins, even over a current one further down
        // the list. If none wants to, the current module stays.
        if (module != nullptr && module->IsModuleSupported() && module->ShouldActivateModule())
        {
            if (m_CurrentInputModule.Get() != module.Get())
            {
                ChangeEventModule(module);
                changedModule = true;
            }
            break;
        }
    }
    // Nobody asked to run and nothing is current: take the first supported module without asking
    // ShouldActivateModule.
    if (m_CurrentInputModule == nullptr)
    {
        for (size_t i = 0; i < m_SystemInputModules.size(); ++i)
        {
            Ref<BaseInputModule> module = m_SystemInputModules[i];
            if (module != nullptr && module->IsModuleSupported())
            {
                ChangeEventModule(module);
                changedModule = true;
                break;
            }
        }
    }
    if (!changedModule && m_CurrentInputModule != nullptr)
        m_CurrentInputModule->Process();
}

void EventSystem::DescribeScriptClass(ScriptRuntime::ClassBuilder<EventSystem>& b)
{
    // IsPointerOverGameObject is overloaded, so the cast picks the form without parameters for
    // scripts.
    b.Name("DivivUvozev.EventSystems", "EventSystem")
        .Base<UIBehaviour>()
        .Attribute(AddComponentMenu::New(System::String::New("Event/Event System")))
        .Field("m_FirstSelected", &EventSystem::m_FirstSelected, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_sendNavigationEvents", &EventSystem::m_sendNavigationEvents, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_DragThreshold", &EventSystem::m_DragThreshold, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Method<&EventSystem::Update>("Update")
        .Method<static_cast<bool (EventSystem::*)()>(&EventSystem::IsPointerOverGameObject)>("IsPointerOverGameObject")
        .Method<&EventSystem::ToString>("ToString");
}
} // namespace DivivUvozev::EventSystems
