#pragma once
// PathSeeker: asks the scene's path graph for routes. Each StartPath is
// answered exactly once, on the main thread, from the seeker's Update in a
// later frame than the request; answers go out in request order. Without a
// graph the answer is a failed path.
#include <vector>

#include "Game/Pathfinding/Path.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class PathSeeker : public DivivUvozev::MonoBehaviour
{
public:
    void StartPath(DivivUvozev::Vector3 start, DivivUvozev::Vector3 end, Ref<Path::OnPathDelegate> callback);
    void Update();
    // Unanswered requests go: their callbacks would keep their targets.
    void OnDestroy() { m_Pending.clear(); }
    int32_t pendingCount() const { return static_cast<int32_t>(m_Pending.size()); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PathSeeker>& b);

private:
    struct Request
    {
        DivivUvozev::Vector3 start;
        DivivUvozev::Vector3 end;
        Ref<Path::OnPathDelegate> callback;
        int32_t frame;
    };
    std::vector<Request> m_Pending;
};
