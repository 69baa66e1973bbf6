#pragma once
// StoryElemento: a single story picture. It makes a "Story Element" sprite
// beside its own object at `startPosition`, fades it in, and fades it out
// and destroys it again, each over `animationDuration`.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"

class StoryElemento : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> elementSprite;
    DivivUvozev::Vector3 startPosition;
    float animationDuration = 0.3f;

    void CreateElement();
    void PrepareTransition();
    void ActivateElement();
    void PrepareAndActivateElement();
    void DeactivateElement();
    void DestroyElement();
    void DestroyElementCall(Ref<System::Object>) { DestroyElement(); }
    const Ref<DivivUvozev::GameObject>& element() const { return elementGo; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StoryElemento>& b);

protected:
    Ref<DivivUvozev::GameObject> elementGo;
};
