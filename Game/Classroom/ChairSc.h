#pragma once
// ChairSc: a chair of the classroom. It ties itself to its table and keeps
// a class-wide registry of chairs by number; a chair without a table under
// it finds its table by that number.
#include <cstdint>
#include <map>

#include "ScriptAPI/Core/MonoBehaviour.h"

class Table;

class ChairSc : public DivivUvozev::MonoBehaviour
{
public:
    // The chair's number in the class, set by the scene; 0 or less is none.
    int32_t ChairInClass = 0;
    Ref<Table> _tableSc;

    void Awake();
    void Start();
    void OnDestroy();
    void OnMouseDown() {}
    void OnMouseUp() {}
    void TouchedDown();
    void TouchedUp();
    // The chair registered under the number; none when there is none or it went.
    static Ref<ChairSc> GetChairInClass(int32_t id);

    static void ResetStatics() { s_ChairDict.clear(); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ChairSc>& b);

private:
    static inline std::map<int32_t, Ref<ChairSc>> s_ChairDict;
};
