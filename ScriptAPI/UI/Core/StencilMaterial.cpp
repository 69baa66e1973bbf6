/*
 * Shares stencil copies between graphics through one list of counted entries. Add searches it by
 * base material and stencil value, and makes a copy only when no entry matches. Remove searches by
 * the copy itself and destroys it when the count reaches zero. Each successful Add therefore needs
 * exactly one Remove from the holder.
 */
#include "ScriptAPI/UI/Core/StencilMaterial.h"
#include <string>
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/UIBase/Misc.h"

namespace DivivUvozev::UI
{
namespace
{
std::string Utf8(const Ref<System::String>& text) { return text.Get() ? text->ToUTF8() : std::string(); }
Ref<System::String> Str(const std::string& text) { return System::String::New(text); }
} // namespace

std::vector<Ref<StencilMaterial::MatEntry>>& StencilMaterial::m_List()
{
    // Created on first use and never deleted, so no destructor runs on it at exit.
    static auto* const list = new std::vector<Ref<MatEntry>>();
    return *list;
}

Ref<Material> StencilMaterial::Add(Ref<Material> baseMat, int32_t stencilID)
{
    if (stencilID <= 0 || baseMat == nullptr)
        return nullptr;
    // Tested before the search, so a material without the property never enters the list.
    if (!baseMat->HasProperty(Str("_Stencil")))
    {
        Debug::LogWarning(Str("Material " + Utf8(baseMat->name()) + " doesn't have stencil properties"), baseMat);
        return nullptr;
    }
    for (const Ref<MatEntry>& entry : m_List())
        if (entry->baseMat == baseMat && entry->stencilID == stencilID)
        {
            ++entry->count;
            return entry->customMat;
        }
    Ref<MatEntry> entry = MakeRef<MatEntry>();
    entry->count = 1;
    entry->baseMat = baseMat;
    entry->customMat = Material::New(baseMat);
    // For value 3 and a base named Wood, the name is "Stencil 3 (Wood)".
    entry->customMat->set_name(Str("Stencil " + std::to_string(stencilID) + " (" + Utf8(baseMat->name()) + ")"));
    entry->customMat->set_hideFlags(HideFlags::HideAndDontSave);
    entry->stencilID = stencilID;
    // Comparison 3: pass where the stored stencil equals the reference.
    if (baseMat->HasProperty(Str("_StencilComp")))
        entry->customMat->SetFloat(Str("_StencilComp"), 3);
    entry->customMat->SetFloat(Str("_Stencil"), static_cast<float>(stencilID));
    m_List().push_back(entry);
    return entry->customMat;
}

void StencilMaterial::Remove(Ref<Material> customMat)
{
    if (customMat == nullptr)
        return;
    std::vector<Ref<MatEntry>>& list = m_List();
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        // A reference of its own keeps the entry alive after it is erased from the list.
        Ref<MatEntry> entry = *it;
        if (entry->customMat != customMat)
            continue;
        // With two holders, the first Remove leaves 1 and the copy stays in use; the second
        // reaches 0 and destroys it.
        if (--entry->count == 0)
        {
            Misc::DestroyImmediate(entry->customMat);
            entry->baseMat = nullptr;
            list.erase(it);
        }
        // The loop must end here, since erase has invalidated the iterator.
        return;
    }
}

void StencilMaterial::MatEntry::DescribeScriptClass(ScriptRuntime::ClassBuilder<MatEntry>& b)
{
    b.Name("DivivUvozev.UI", "StencilMaterial/MatEntry")
        .Field("baseMat", &MatEntry::baseMat)
        .Field("customMat", &MatEntry::customMat)
        .Field("count", &MatEntry::count)
        .Field("stencilID", &MatEntry::stencilID);
}
} // namespace DivivUvozev::UI
