/*
 * Builds the mark as a child object, keeps its visibility equal to the back's own renderer on each
 * frame, and swaps sprites for a timed candy look. SwitchToCandyMode changes back and front
 * together and starts a coroutine that turns both back. Start finds the renderer and the front
 * that the later calls use, and those calls skip whichever is missing.
 */
#include "Game/Classroom/AngerMeterBackSc.h"

#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

void AngerMeterBackSc::Start()
{
    InitiateFullChunkMark();
    meterRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    frontMeter = GetComponentInChildren<AngerMeterFrontSc>();
}

void AngerMeterBackSc::InitiateFullChunkMark()
{
    _textMeshGo = DivivUvozev::GameObject::New(System::String::New("x2"));
    _sr = _textMeshGo->AddComponent<DivivUvozev::SpriteRenderer>();
    _sr->set_sprite(DivivUvozev::Resources::Load<DivivUvozev::Sprite>(System::String::New("Sprites/Mates/x2")));
    Ref<DivivUvozev::Transform> mark = _textMeshGo->transform();
    mark->set_parent(transform());
    const DivivUvozev::Vector3 at = transform()->position();
    // The offset is added to the world position: a back at x 100, y 50 puts the mark at x 263, y
    // 71.
    mark->set_position(DivivUvozev::Vector3{at.x + kMarkOffset.x, at.y + kMarkOffset.y, at.z + kMarkOffset.z});
    // A local scale is relative to the parent, so it is set once the parent is.
    mark->set_localScale(kMarkScale);
}

void AngerMeterBackSc::Update()
{
    // Following the renderer here means that code switching the back on or off, such as the
    // front's SetRenderers, need not know about the mark.
    if (_sr != nullptr && meterRenderer != nullptr)
        _sr->set_enabled(meterRenderer->enabled());
}

void AngerMeterBackSc::ShowFullChunkMark(float fullMateCheatingBar)
{
    // A bar of exactly 1 blanks the mark. Its sprite is cleared rather than its renderer disabled,
    // because Update would enable the renderer again on the next frame.
    if (fullMateCheatingBar == 1)
    {
        if (_sr != nullptr)
            _sr->set_sprite(nullptr);
        return;
    }
    // The taller back stretches its children too: the mark's 0.66 times 1.5 gives 0.99, so it
    // shows at nearly its natural height.
    transform()->set_localScale(DivivUvozev::Vector3{1, 1.5f, 1});
}

void AngerMeterBackSc::SwitchToCandyMode(float candyTime)
{
    if (meterRenderer != nullptr)
        meterRenderer->set_sprite(candyMeterSprite);
    if (frontMeter != nullptr)
        frontMeter->ActivateCandyPowerUp();
    // The coroutine holds the return to the normal look, so this call does not wait for candyTime.
    StartCoroutine(StopCandy(candyTime));
}

void AngerMeterBackSc::SwitchToNormalMode()
{
    if (meterRenderer != nullptr)
        meterRenderer->set_sprite(normalMeterSprite);
    if (frontMeter != nullptr)
        frontMeter->DeactivateCandyPowerUp();
}

Ref<System::Collections::IEnumerator> AngerMeterBackSc::StopCandy(float candyTime)
{
    co_yield DivivUvozev::WaitForSeconds::New(candyTime);
    SwitchToNormalMode();
}

void AngerMeterBackSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<AngerMeterBackSc>& b)
{
    using A = AngerMeterBackSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "AngerMeterBackSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("normalMeterSprite", &A::normalMeterSprite)
        .Field("candyMeterSprite", &A::candyMeterSprite)
        .Field("fullCheatFont", &A::fullCheatFont)
        .Field("FontMaterial", &A::FontMaterial)
        .Field("meterRenderer", &A::meterRenderer, kept)
        .Field("frontMeter", &A::frontMeter, kept)
        .Field("_textMeshGo", &A::_textMeshGo, kept)
        .Field("_sr", &A::_sr, kept)
        .Method<&A::Start>("Start")
        .Method<&A::InitiateFullChunkMark>("InitiateFullChunkMark")
        .Method<&A::Update>("Update")
        .Method<&A::ShowFullChunkMark>("ShowFullChunkMark")
        .Method<&A::SwitchToCandyMode>("SwitchToCandyMode")
        .Method<&A::SwitchToNormalMode>("SwitchToNormalMode")
        .Method<&A::StopCandy>("StopCandy");
}
