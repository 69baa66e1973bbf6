#include "Game/Map/MapPlayerViewZoomAnim.h"

void MapPlayerViewZoomAnim::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapPlayerViewZoomAnim>& b)
{
    b.Name("", "MapPlayerViewZoomAnim")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("isAnimating", &MapPlayerViewZoomAnim::isAnimating);
}
