#pragma once
// The cursor chosen by the player settings: kept, never drawn on this
// touch platform. One record per process, made on first use.
class Object;

struct CursorInfo
{
    int mode = 0;
    int textureInstanceID = 0;
    float hotspotX = 0.0f;
    float hotspotY = 0.0f;
};

struct CursorState
{
    CursorInfo defaultCursor;
    CursorInfo currentCursor;
    bool changed = false;
};

const CursorState& GetCursorState();
// No texture: the earlier choice stays.
void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY);
void CleanupCursorState();
