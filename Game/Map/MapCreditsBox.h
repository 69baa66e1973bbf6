#pragma once
// MapCreditsBox: shows the credits of all levels played, as the map's credit
// rule counts them.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class MapCreditsBox : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::TextMesh> creditsText;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapCreditsBox>& b);
};
