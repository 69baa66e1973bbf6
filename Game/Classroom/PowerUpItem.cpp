/*
 * Reads an entry over the item's present values, passing each field as its own fallback, so a
 * second, partial entry changes just the keys it holds. The name field is not touched; the
 * catalogue reader sets it beforehand.
 */
#include "Game/Classroom/PowerUpItem.h"

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"

void PowerUpItem::UpdateFromXml(const Ref<Dictionary>& entry)
{
    using B = SceneBuilderSc;
    type = KitText::Of(B::GetPref(entry, System::String::New("type"), System::String::New(type)));
    effectiveTime = B::GetPref(entry, System::String::New("effectiveTime"), effectiveTime);
    showTime = B::GetPref(entry, System::String::New("showTime"), showTime);
    maxPerLevel = B::GetPref(entry, System::String::New("maxPerLevel"), maxPerLevel);
    DivivUvozev::Debug::Log(KitText::Join("PowerUpItem type:", type, ", effectiveTime:", effectiveTime,
                                          ", showTime:", showTime, ", maxPerLevel:", maxPerLevel));
}
