#pragma once
// ZQUCenteringChilds: at start, lines the children up along x (or y) in
// their order on that axis, `distance` apart and centred on the parent (an
// even count sits half a step toward the positive side). Two children at
// one coordinate raise ArgumentException and nothing moves.
#include "Platform/ScriptRuntime/SortedDictionary.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUCenteringChilds : public DivivUvozev::MonoBehaviour
{
public:
    using ByCoordinate = System::Collections::Generic::SortedDictionary<float, Ref<DivivUvozev::GameObject>>;

    bool horizontal = true;
    float distance = 160;

    void Start();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUCenteringChilds>& b);

private:
    Ref<ByCoordinate> _gos = MakeRef<ByCoordinate>();
};
