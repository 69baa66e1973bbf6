#pragma once
// DivivUvozev.UI.StencilMaterial: the shared stencil-testing copies of
// materials, one per (base material, stencil value), counted by holder.
#include <vector>
#include "ScriptAPI/Rendering/Material.h"

namespace DivivUvozev::UI
{
class StencilMaterial
{
public:
    class MatEntry : public System::Object
    {
    public:
        Ref<Material> baseMat;
        Ref<Material> customMat;
        int32_t count = 0;
        int32_t stencilID = 0;
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MatEntry>& b);
    };

    // The shared copy testing the stencil against stencilID, one more holder
    // counted; none for a stencil ID of 0 or less, a missing material, or one
    // without stencil properties (warned).
    static Ref<Material> Add(Ref<Material> baseMat, int32_t stencilID);
    // One holder fewer; the last destroys the copy. Unknown materials and none
    // are ignored.
    static void Remove(Ref<Material> customMat);

    static std::vector<Ref<MatEntry>>& m_List();
    // Forgets every shared copy.
    static void ResetStatics() { m_List().clear(); }
};
} // namespace DivivUvozev::UI
