#pragma once
// AngerMeterFrontSc: the front of a classmate's anger meter. Its fill shows
// the progress of the chunk being copied, its sprite the chunk's colour
// (or the candy look while it lasts); each classmate copied through it has
// its own record.
#include <cstdint>
#include <map>

#include "Game/Classroom/MateAnger.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class AngerMeterBackSc;
class ChunkScoreSc;
class GameController;
class MateFaceSc;

class AngerMeterFrontSc : public DivivUvozev::MonoBehaviour
{
public:
    enum class AngerState : int32_t
    {
        normal = 0,
        angry = 1,
        veryAngry = 2,
    };
    using GameObject = DivivUvozev::GameObject;
    using Sprite = DivivUvozev::Sprite;

    float angerPaceGranularity = 0.01f;
    Ref<Sprite> yellowSprite;
    Ref<Sprite> redSprite;
    Ref<Sprite> candySprite;
    Ref<GameObject> _MateFaceGO;
    float _copyValue = 0;
    float _angerValue = 0;
    Ref<DivivUvozev::SpriteRenderer> _clipSpriteRenderer;
    Ref<Sprite> _originalSprite;
    Ref<GameController> _gameController;
    DivivUvozev::Vector3 _vec3{1, 0, 1};
    std::map<int32_t, Ref<MateAnger>> _matesAnger;
    Ref<MateFaceSc> _MateFaceSc;
    Ref<ChunkScoreSc> _chunkScoreSc;
    Ref<AngerMeterBackSc> _parentSc;
    AngerState _angerState = AngerState::normal;
    bool candyPowerUpActive = false;

    void Awake() { Init(); }
    void Init();
    void Update();
    // One copying step of `calling`: its chunk progress, 0 to 1.
    float AccumulateCopy(Ref<GameObject> calling, float copyDuration, float fullMateCopyBar);
    void ResetCopyValue(Ref<GameObject> calling);
    // True once the anger of `calling` reached 1.
    bool AccumulateAnger(Ref<GameObject> calling, float apace);
    void SetAngerState(AngerState angerState);
    void UpdateSpriteByAngerState();
    AngerState GetAngerState() const { return _angerState; }
    Ref<Sprite> GetAngerMeterSprite();
    void ActivateCandyPowerUp();
    void DeactivateCandyPowerUp();
    // Switch the renderers of the back and the front on or off.
    void Render() { SetRenderers(true); }
    void UnRender() { SetRenderers(false); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AngerMeterFrontSc>& b);

private:
    Ref<MateAnger> RecordOf(const Ref<GameObject>& calling);
    void SetRenderers(bool on);
    bool GameNotPlaying() const;
};
