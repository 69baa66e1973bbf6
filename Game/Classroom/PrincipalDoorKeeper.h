#pragma once
// PrincipalDoorKeeper: the classroom door the principal comes through: the
// door's and the alarm light's sprites, their renderers in the room and the
// principal's offset from the door.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class PrincipalDoorKeeper : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> ClosedDoorSprite;
    Ref<DivivUvozev::Sprite> MidWayDoorSprite;
    Ref<DivivUvozev::Sprite> OpenDoorSprite;
    Ref<DivivUvozev::Sprite> AlarmOffSprite;
    Ref<DivivUvozev::Sprite> AlarmOnSprite;
    Ref<DivivUvozev::SpriteRenderer> ClosedDoorLocation;
    Ref<DivivUvozev::SpriteRenderer> AlarmLocation;
    DivivUvozev::Vector2 PrincipalOffset{};

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalDoorKeeper>& b)
    {
        using D = PrincipalDoorKeeper;
        b.Name("", "PrincipalDoorKeeper")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("ClosedDoorSprite", &D::ClosedDoorSprite)
            .Field("MidWayDoorSprite", &D::MidWayDoorSprite)
            .Field("OpenDoorSprite", &D::OpenDoorSprite)
            .Field("AlarmOffSprite", &D::AlarmOffSprite)
            .Field("AlarmOnSprite", &D::AlarmOnSprite)
            .Field("ClosedDoorLocation", &D::ClosedDoorLocation)
            .Field("AlarmLocation", &D::AlarmLocation)
            .Field("PrincipalOffset", &D::PrincipalOffset);
    }
};
