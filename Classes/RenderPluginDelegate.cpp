#include "Classes/RenderPluginDelegate.h"

#include "Classes/ShellListeners.h"

RenderPluginDelegate::~RenderPluginDelegate() { RuvovUnregisterListener(this); }

void RenderPluginDelegate::MainDisplayInited(RuvovDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    LifeCycleListener listener;
    listener.didBecomeActive = [this](const Notification&) { OnDidBecomeActive(); };
    listener.willResignActive = [this](const Notification&) { OnWillResignActive(); };
    listener.willTerminate = [this](const Notification&) { OnWillTerminate(); };
    RuvovRegisterLifeCycleListener(this, listener);
    AppDelegateListener memory;
    memory.applicationDidReceiveMemoryWarning = [this](const Notification&) { OnDidReceiveMemoryWarning(); };
    RuvovRegisterAppDelegateListener(this, memory);
}

void RenderPluginArrayDelegate::MainDisplayInited(RuvovDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::MainDisplayInited(surface);
    // The elements hear the life cycle through the array only, once.
    CallOnArray([&](RenderPluginDelegate& d) {
        d.MainDisplayInited(surface);
        RuvovUnregisterListener(&d);
    });
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams* params)
{
    CallOnArray([&](RenderPluginDelegate& d) { d.OnBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    CallOnArray([](RenderPluginDelegate& d) { d.OnAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    CallOnArray([](RenderPluginDelegate& d) { d.OnFrameResolved(); });
}

void RenderPluginArrayDelegate::OnOrientationChange(int orientation)
{
    CallOnArray([&](RenderPluginDelegate& d) { d.OnOrientationChange(orientation); });
}

void RenderPluginArrayDelegate::OnDidBecomeActive()
{
    CallOnArray([](RenderPluginDelegate& d) { d.OnDidBecomeActive(); });
}

void RenderPluginArrayDelegate::OnWillResignActive()
{
    CallOnArray([](RenderPluginDelegate& d) { d.OnWillResignActive(); });
}

void RenderPluginArrayDelegate::OnDidReceiveMemoryWarning()
{
    CallOnArray([](RenderPluginDelegate& d) { d.OnDidReceiveMemoryWarning(); });
}

void RenderPluginArrayDelegate::OnWillTerminate()
{
    CallOnArray([](RenderPluginDelegate& d) { d.OnWillTerminate(); });
}
