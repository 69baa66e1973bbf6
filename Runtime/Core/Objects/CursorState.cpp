/*
 * Keeps one cursor record, made by whichever function asks first, so a read before any choice
 * returns the default values.
 */
#include "Runtime/Core/Objects/CursorState.h"

#include <memory>

#include "Runtime/Core/Objects/Object.h"

namespace
{
std::unique_ptr<CursorState> gCursorState;

CursorState& Cursor()
{
    if (!gCursorState)
        gCursorState = std::make_unique<CursorState>();
    return *gCursorState;
}
} // namespace

const CursorState& GetCursorState() { return Cursor(); }

void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY)
{
    CursorState& state = Cursor();
    if (texture == nullptr)
        return;
    // Only the texture's instance ID is kept, so the record holds no pointer to the object.
    CursorInfo info{0, texture->GetInstanceID(), hotspotX, hotspotY};
    state.defaultCursor = info;
    state.currentCursor = info;
    state.changed = true;
}

void CleanupCursorState()
{
    Cursor();
    gCursorState.reset();
}
