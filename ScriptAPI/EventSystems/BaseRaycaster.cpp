/*
 * Keeps the process-wide list of enabled raycasters that EventSystem::RaycastAll walks. Raycasters
 * enter and leave it through their own OnEnable and OnDisable, so an override in a derived class
 * must call these or the list goes out of step.
 */
#include "ScriptAPI/EventSystems/BaseRaycaster.h"
#include <algorithm>

namespace DivivUvozev::EventSystems
{
void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    RaycasterManager::AddRaycaster(Ref<BaseRaycaster>(this));
}

void BaseRaycaster::OnDisable()
{
    // Leaves the list before the base class handles the disable, the reverse of OnEnable.
    RaycasterManager::RemoveRaycasters(Ref<BaseRaycaster>(this));
    UIBehaviour::OnDisable();
}

void BaseRaycaster::DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseRaycaster>& b)
{
    b.Name("DivivUvozev.EventSystems", "BaseRaycaster").Base<UIBehaviour>().Flags(ScriptRuntime::kClassAbstract);
}

std::vector<Ref<BaseRaycaster>>& RaycasterManager::GetRaycasters()
{
    static auto* const raycasters = new std::vector<Ref<BaseRaycaster>>();  // lives as long as the process
    return *raycasters;
}

void RaycasterManager::AddRaycaster(const Ref<BaseRaycaster>& baseRaycaster)
{
    std::vector<Ref<BaseRaycaster>>& list = GetRaycasters();
    // Entries match by address, so enabling twice leaves one entry in its old place.
    if (std::find_if(list.begin(), list.end(), [&](const Ref<BaseRaycaster>& r) { return r.Get() == baseRaycaster.Get(); }) ==
        list.end())
        list.push_back(baseRaycaster);
}

void RaycasterManager::RemoveRaycasters(const Ref<BaseRaycaster>& baseRaycaster)
{
    std::vector<Ref<BaseRaycaster>>& list = GetRaycasters();
    std::erase_if(list, [&](const Ref<BaseRaycaster>& r) { return r.Get() == baseRaycaster.Get(); });
}
} // namespace DivivUvozev::EventSystems
