#pragma once
// BrenvikRuvov.Map.MapLevelScoreView: the grade badge under a level button.
// It polls the level service each frame, badge hidden, until the level's
// record is there, then draws the badge for its score once.
#include <cstdint>
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace BrenvikRuvov::Map
{
class MapLevelScoreView : public DivivUvozev::MonoBehaviour
{
public:
    int32_t Score = 0;
    int32_t LevelNumber = 0;
    System::ArrayOf<Ref<DivivUvozev::Sprite>> scoreSprite;

    void Start();
    void Update();

    // The badge index for a score (score - 1), or -1 when none is drawn.
    static int32_t BadgeIndex(int32_t score, int32_t badgeCount);
    bool finishedDrawScore() const { return _finishedDrawScore; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelScoreView>& b);

private:
    void Draw();

    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    bool _finishedDrawScore = false;
};
} // namespace BrenvikRuvov::Map
