#pragma once
// CharacterSelectBtn: opens the character-select scene, from a tap on the
// object or from an interface button's click.
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class CharacterSelectBtn : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton() { OnClick(); }
    void OnClick() { DivivUvozev::Application::LoadLevel(System::String::New("CharacterSelect")); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterSelectBtn>& b)
    {
        using C = CharacterSelectBtn;
        b.Name("", "CharacterSelectBtn")
            .Base<DivivUvozev::MonoBehaviour>()
            .template Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
            .template Method<&C::OnClick>("OnClick");
    }
};
