#pragma once
// XmasButtonView: the look of one extra-level button on the seasonal map.
// The next level to play shows OnSprite, played levels PassedSprite; later
// levels keep the sprite the scene gave them. The level number and the two
// sprites come from the level button view of the same level.
#include "Game/Map/MapLevelButtonView.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class PersistenceManager;

class XmasButtonView : public DivivUvozev::MonoBehaviour
{
public:
    enum class Look : int32_t
    {
        Unchanged,
        Next,
        Passed,
    };

    Ref<BrenvikRuvov::Map::MapLevelButtonView> oldView;
    Ref<DivivUvozev::Sprite> PassedSprite;
    Ref<DivivUvozev::Sprite> OnSprite;
    Ref<DivivUvozev::SpriteRenderer> render;
    Ref<PersistenceManager> persist;

    // The look of level n when c is the last completed extra level.
    static Look LookFor(int32_t n, int32_t c)
    {
        if (n == c + 1)
            return Look::Next;
        return n <= c ? Look::Passed : Look::Unchanged;
    }

    void Start();
    void Update() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasButtonView>& b);
};
