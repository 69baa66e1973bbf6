/*
 * Start works in two passes: the first files each child under its world coordinate in a sorted
 * dictionary, the second walks that dictionary in ascending order and hands out evenly spaced
 * local positions. Collecting everything before moving anything keeps the order independent of the
 * new positions.
 */
#include "Game/Kit/ZQUCenteringChilds.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"

void ZQUCenteringChilds::Start()
{
    Ref<DivivUvozev::Transform> own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i)
    {
        Ref<DivivUvozev::Transform> child = own->GetChild(i);
        const DivivUvozev::Vector3 position = child->position();
        _gos->Add(horizontal ? position.x : position.y, child->gameObject());
    }
    const int32_t n = _gos->Count();
    // The division n / 2 is on integers: five children 160 apart start at -320 and end at 320,
    // with the third at 0.
    float pos = -(distance * static_cast<float>(n / 2));
    for (const auto& [key, go] : *_gos)
    {
        Ref<DivivUvozev::Transform> child = go->transform();
        DivivUvozev::Vector3 local = child->localPosition();
        DivivUvozev::Debug::Log(KitText::Join(KitText::Of(local.y), " : ", pos));
        // Only the chosen axis is overwritten; the other coordinates of the child stay.
        if (horizontal)
            local.x = pos;
        else
            local.y = pos;
        child->set_localPosition(local);
        pos += distance;
    }
}

void ZQUCenteringChilds::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUCenteringChilds>& b)
{
    using C = ZQUCenteringChilds;
    b.Name("", "ZQUCenteringChilds")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("horizontal", &C::horizontal)
        .Field("distance", &C::distance)
        .Field("_gos", &C::_gos, ScriptRuntime::kFieldPrivate)
        .Method<&C::Start>("Start");
}
