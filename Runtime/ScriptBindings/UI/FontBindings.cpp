// Natives of DivivUvozev.Font.
#include "Runtime/Fonts/Font.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Materials/Material.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Rendering/Material.h"

namespace
{
namespace S = DivivUvozev;

// Natives here convert their wrapper through this checked lookup and have no null branch of their
// own.
Font& Self(S::Font* self) { return ScriptingObjectToChecked<Font>(self); }
Ref<S::Material> GetMaterial(S::Font* self)
{
    // The default material reference is rebuilt from its instance ID with the material class the
    // wrapper needs, and the cast on the next line resolves it to the object.
    const PPtr<Ruvov::Material> material(Self(self).m_DefaultMaterial.GetInstanceID());
    return ScriptingWrapperFor<S::Material>(static_cast<Ruvov::Material*>(material));
}
// One char16_t is one UTF-16 unit, so a character stored as a surrogate pair cannot be asked for
// as a whole.
bool HasCharacter(S::Font* self, char16_t c) { return Self(self).HasCharacter(int(c), 0, 0); }
bool GetDynamic(S::Font* self) { return Self(self).IsDynamic(); }
int32_t GetFontSize(S::Font* self) { return Self(self).m_FontSize; }
} // namespace

void RegisterFontBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Font::get_material", &GetMaterial},
        {"DivivUvozev.Font::HasCharacter", &HasCharacter},
        {"DivivUvozev.Font::get_dynamic", &GetDynamic},
        {"DivivUvozev.Font::get_fontSize", &GetFontSize},
    };
    RegisterInternalCalls(calls);
}
