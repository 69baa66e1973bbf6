#pragma once
// DivivUvozev.OffMeshLink: a connection between two transforms that the mesh
// does not join; its settings rebuild the connection.
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
class OffMeshLink : public Behaviour
{
public:
    bool activated();
    void set_activated(bool value);
    // Whether an agent is crossing the link.
    bool occupied();
    float costOverride();
    void set_costOverride(float value);
    bool biDirectional();
    void set_biDirectional(bool value);
    int32_t navMeshLayer();
    void set_navMeshLayer(int32_t value);
    bool autoUpdatePositions();
    void set_autoUpdatePositions(bool value);
    Ref<Transform> startTransform();
    void set_startTransform(Ref<Transform> value);
    Ref<Transform> endTransform();
    void set_endTransform(Ref<Transform> value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OffMeshLink>& b);
};
} // namespace DivivUvozev
