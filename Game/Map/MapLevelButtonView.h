#pragma once
// BrenvikRuvov.Map.MapLevelButtonView: a level button's number and look.
// Below the newest open level it shows the played look, at it the active
// look (the played look once its open record is finished), above it the
// look it had on Awake. Extra levels (above 100) show their number less
// 100 and keep their sprite at Start.
#include <cstdint>
#include "Game/Map/IMapLevelButtonView.h"
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace BrenvikRuvov::Map
{
class MapLevelButtonView : public DivivUvozev::MonoBehaviour, public IMapLevelButtonView
{
public:
    static constexpr int32_t kRegularLevels = 100;

    enum class Look : int32_t
    {
        Original,
        Active,
        Played,
    };

    int32_t levelNumber = 0;
    Ref<DivivUvozev::Sprite> activeSprite;
    Ref<DivivUvozev::Sprite> noneActiveSprite;
    Ref<DivivUvozev::Sprite> orgSprite;

    void Awake();
    void Start();
    void SetLevelNumber(int32_t levelNum) override;
    void UpdateButtonSpriteIfActive(bool showAsActive);

    // The look of `level` with `openLevel` the newest open one; `record`
    // is the level's record, null when it has none.
    static Look LookFor(int32_t level, int32_t openLevel, const IMapLevel* record);
    // The number written on the button.
    static int32_t ShownNumber(int32_t level) { return level > kRegularLevels ? level - kRegularLevels : level; }
    // Local scale (x, x * screen aspect / 0.75, z): the object keeps its
    // proportions on screens whose aspect differs from 0.75.
    static void ApplyAspectCorrection(DivivUvozev::Transform& target);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelButtonView>& b);

private:
    void WriteNumber();
    void Show(Look look);

    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    Ref<Map> _map;
};
} // namespace BrenvikRuvov::Map
