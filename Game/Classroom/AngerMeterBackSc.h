#pragma once
// AngerMeterBackSc: the root of a classmate's anger meter. It carries the
// "x2" mark of classmates worth more than one answer per chunk and switches
// the meter into and out of the candy look.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class AngerMeterFrontSc;

class AngerMeterBackSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> normalMeterSprite;
    Ref<DivivUvozev::Sprite> candyMeterSprite;
    Ref<DivivUvozev::Object> fullCheatFont;
    Ref<DivivUvozev::Object> FontMaterial;
    Ref<DivivUvozev::SpriteRenderer> meterRenderer;
    Ref<AngerMeterFrontSc> frontMeter;
    Ref<DivivUvozev::GameObject> _textMeshGo;
    Ref<DivivUvozev::SpriteRenderer> _sr;

    // Where the mark sits from the back, and its scale.
    static constexpr DivivUvozev::Vector3 kMarkOffset{163, 21, 0};
    static constexpr DivivUvozev::Vector3 kMarkScale{1, 0.66f, 1};

    void Start();
    void InitiateFullChunkMark();
    void Update();
    void ShowFullChunkMark(float fullMateCheatingBar);
    void SwitchToCandyMode(float candyTime);
    void SwitchToNormalMode();
    Ref<System::Collections::IEnumerator> StopCandy(float candyTime);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AngerMeterBackSc>& b);
};
