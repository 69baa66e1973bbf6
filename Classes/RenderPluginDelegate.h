#pragma once
// What native rendering plug-ins implement to follow the main display's
// surface and the application's life cycle. Every operation is an empty
// hook; the base's MainDisplayInited keeps the surface and registers the
// delegate's life-cycle hooks with the notification centre.
#include <vector>

struct RenderingSurfaceParams;
struct RuvovDisplaySurfaceBase;

class RenderPluginDelegate
{
public:
    virtual ~RenderPluginDelegate();
    virtual void MainDisplayInited(RuvovDisplaySurfaceBase* surface);
    virtual void OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams*) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnFrameResolved() {}
    virtual void OnOrientationChange(int) {}
    virtual void OnDidBecomeActive() {}
    virtual void OnWillResignActive() {}
    virtual void OnDidReceiveMemoryWarning() {}
    virtual void OnWillTerminate() {}

    RuvovDisplaySurfaceBase* mainDisplaySurface = nullptr; // not owned
};

// Forwards every hook to each delegate of its list, in order (after its own
// base behaviour for MainDisplayInited).
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    void MainDisplayInited(RuvovDisplaySurfaceBase* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams* params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnFrameResolved() override;
    void OnOrientationChange(int orientation) override;
    void OnDidBecomeActive() override;
    void OnWillResignActive() override;
    void OnDidReceiveMemoryWarning() override;
    void OnWillTerminate() override;

    std::vector<RenderPluginDelegate*> delegateArray; // not owned

private:
    template <typename Call> void CallOnArray(Call call)
    {
        for (RenderPluginDelegate* delegate : delegateArray)
            if (delegate)
                call(*delegate);
    }
};
