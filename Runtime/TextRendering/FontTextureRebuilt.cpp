/*
 * Passes a font's texture rebuild on to cached meshes, an optional callback and scripts, one after
 * another on the caller's thread. The flush comes first so that neither the callback nor a script
 * can pick up a cached mesh holding the old glyph coordinates.
 */
#include "Runtime/TextRendering/FontTextureRebuilt.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

namespace
{
// Without scripts loaded there is nobody to tell.
void InvokeScriptTextureRebuilt(Font& font)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (manager == nullptr)
        return;
    const ScriptingMethod method = manager->GetCommonClasses().fontInvokeTextureRebuiltInternal;
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(&font));
    // Ties an exception thrown by the script method to this font.
    invocation.objectInstanceIDContextForException = font.GetInstanceID();
    invocation.InvokeChecked();
}
} // namespace

void OnFontTextureRebuilt(Font& font, RebuildTextMeshesFunction rebuildTextMeshes)
{
    FlushTextMeshesForFont(font);
    if (rebuildTextMeshes != nullptr)
        rebuildTextMeshes(font);
    InvokeScriptTextureRebuilt(font);
}
