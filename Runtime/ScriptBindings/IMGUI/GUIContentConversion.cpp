#include "Runtime/ScriptBindings/IMGUI/GUIContentConversion.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace
{
std::u16string_view ContentText(const Ref<System::String>& text)
{
    return text.Get() ? text->View() : std::u16string_view();
}
} // namespace

GUIContent GUIContentFromManaged(DivivUvozev::GUIContent* content)
{
    if (!content)
        return GUIContent::FromNull();
    const DivivUvozev::Texture* image = content->m_Image.Get();
    return GUIContent::Fill(ContentText(content->m_Text), ContentText(content->m_Tooltip),
                            image ? image->m_RuvovRuntimeReferenceData.instanceID : 0);
}
