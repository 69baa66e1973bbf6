/*
 * Keeps the number of excuses in the preferences and shows it in a text. Using an excuse and
 * buying more both go through the setter, which clamps and stores the count. NoOfExcusesTxt polls
 * that count every frame, so a change needs no notification.
 */
#include "Game/Screens/ExcusesMng.h"

#include <algorithm>
#include <string>

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"

void ExcusesMng::set_NumOfExcuses(int32_t value)
{
    const Ref<System::String> key = System::String::New(KEY_NUM_OF_EXCUSES);
    // A negative count becomes 0, so UseExcuse with none left stays at 0.
    const int32_t stored = std::max(value, 0);
    // An equal value is not written again. The key is checked as well because a missing one also
    // reads as 0, and a first 0 would otherwise not be stored.
    if (ZQUPlayerPrefsWrapperSc::HasKey(key) && ZQUPlayerPrefsWrapperSc::GetValue(key, int32_t(0)) == stored)
        return;
    ZQUPlayerPrefsWrapperSc::SetValue(key, stored);
}

void ExcusesMng::UseExcuse()
{
    DivivUvozev::Debug::Log(System::String::New("ExcusesMng.UseExcuse"));
    set_NumOfExcuses(get_NumOfExcuses() - 1);
}

void ExcusesMng::AddExcusesOnPurchase()
{
    DivivUvozev::Debug::Log(System::String::New("ExcusesMng.AddExcusesOnPurchase: " +
                                                std::to_string(get_NumOfExcusesOnPurchase())));
    set_NumOfExcuses(get_NumOfExcuses() + get_NumOfExcusesOnPurchase());
}

void ExcusesMng::DescribeScriptClass(ScriptRuntime::ClassBuilder<ExcusesMng>& b)
{
    using E = ExcusesMng;
    b.Name("", "ExcusesMng")
        .Base<ZQUSingleton<ExcusesMng>>()
        .Method<&E::get_NumOfExcuses>("get_NumOfExcuses")
        .Method<&E::set_NumOfExcuses>("set_NumOfExcuses")
        .Method<&E::get_NumOfExcusesOnPurchase>("get_NumOfExcusesOnPurchase")
        .Method<&E::HasExcuses>("HasExcuses")
        .Method<&E::UseExcuse>("UseExcuse")
        .Method<&E::AddExcusesOnPurchase>("AddExcusesOnPurchase");
}

// Update writes to _txt without a check, so the TextMesh must sit on this same object.
void NoOfExcusesTxt::Start() { _txt = GetComponent<DivivUvozev::TextMesh>(); }

void NoOfExcusesTxt::Update()
{
    const int32_t count = ExcusesMng::Instance()->get_NumOfExcuses();
    // An unchanged count returns here, so a new string is made only when the number differs from
    // the one shown.
    if (count == _shown)
        return;
    _shown = count;
    _txt->set_text(System::String::New(std::to_string(count)));
}

void NoOfExcusesTxt::DescribeScriptClass(ScriptRuntime::ClassBuilder<NoOfExcusesTxt>& b)
{
    b.Name("", "NoOfExcusesTxt")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_txt", &NoOfExcusesTxt::_txt)
        .Method<&NoOfExcusesTxt::Start>("Start")
        .Method<&NoOfExcusesTxt::Update>("Update");
}
