/*
 * Follows the shared cursor state through a reset, a new default cursor, an ignored null texture
 * and a second reset.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/CursorState.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

TEST(CursorState, DefaultCursorIsKeptUntilANewTextureComes)
{
    // The state outlives a test, so it is reset before the initial values are checked.
    CleanupCursorState();
    EXPECT_FALSE(GetCursorState().changed);
    EXPECT_EQ(GetCursorState().defaultCursor.textureInstanceID, 0);

    // A text asset can stand in for a texture because only its instance ID is compared.
    Object* texture = Object::Produce(TestTextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    SetDefaultCursor(texture, 3.0f, 4.5f);
    const CursorState& state = GetCursorState();
    EXPECT_TRUE(state.changed);
    EXPECT_EQ(state.defaultCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(state.defaultCursor.hotspotX, 3.0f);
    EXPECT_EQ(state.defaultCursor.hotspotY, 4.5f);
    EXPECT_EQ(state.currentCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(state.currentCursor.mode, 0);

    // The hotspot differs from the stored one, so a partial update would show.
    SetDefaultCursor(nullptr, 9.0f, 9.0f); // no texture: unchanged
    EXPECT_EQ(GetCursorState().defaultCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(GetCursorState().defaultCursor.hotspotX, 3.0f);

    CleanupCursorState(); // the next use starts afresh
    EXPECT_FALSE(GetCursorState().changed);
    EXPECT_EQ(GetCursorState().currentCursor.textureInstanceID, 0);
}
