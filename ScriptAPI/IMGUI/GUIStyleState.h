#pragma once
// DivivUvozev.GUIStyleState: the look of one state of a style, its
// background texture and text colour. A state made by script code owns its
// record until finalized; one handed out by a style views that style's
// record and keeps the style alive.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace DivivUvozev
{
class GUIStyle;

class GUIStyleState : public System::Object
{
public:
    GUIStyleState();
    // A view of the state record at source; reads the background at once.
    GUIStyleState(Ref<GUIStyle> sourceStyle, void* source);
    ~GUIStyleState() override;

    Ref<Texture2D> background() { return m_BackgroundInternal; }
    void set_background(Ref<Texture2D> value);
    Color textColor();
    void set_textColor(Color value);
    // Reads the background reference again from the record.
    void RefreshAssetReference();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIStyleState>& b);

    // The record pointer stays the first member: the engine reads through it.
    void* m_Ptr = nullptr;
    Ref<GUIStyle> m_SourceStyle;
    Ref<Texture2D> m_BackgroundInternal;
    // Set when made: the collector may empty m_SourceStyle of a dead cycle
    // before the view is destroyed, and a view never frees its style's record.
    bool m_OwnsRecord = true;
};
} // namespace DivivUvozev
