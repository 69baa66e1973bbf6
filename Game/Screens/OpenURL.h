/*
 * Loads a scene of the game when the object is clicked; no web address is involved.
 */
#pragma once
// OpenURL: a button that opens the intro page's scene.
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class OpenURL : public DivivUvozev::MonoBehaviour
{
public:
    // The scene is found by name, so the string must match a scene in the build.
    void OnMouseUpAsButton() { DivivUvozev::Application::LoadLevel(System::String::New("IntroVideo")); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OpenURL>& b)
    {
        b.Name("", "OpenURL")
            .Base<DivivUvozev::MonoBehaviour>()
            .template Method<&OpenURL::OnMouseUpAsButton>("OnMouseUpAsButton");
    }
};
