#pragma once
// The view controllers that hold the engine's view in the host window: the
// autorotating one and the four single-orientation ones. Host rotations
// reach the engine view through them (will-rotate and did-rotate, with the
// keyboard reoriented between), and their appearing and disappearing are
// posted for plug-ins. Main thread only.
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/Application/Views/ViewControllers.h"

class RuvovView;

class RuvovViewControllerBase : public HostViewController
{
public:
    RuvovViewControllerBase(ViewControllerKind kind, RuvovView* view) : m_Kind(kind), m_RuvovView(view) {}

    ViewControllerKind Kind() const { return m_Kind; }
    void AssignRuvovView(RuvovView* view) { m_RuvovView = view; }

    // The autorotating controller answers from the engine's request and
    // enabled orientations; the others their one orientation.
    uint32_t SupportedInterfaceOrientations() const override;
    // Before 6.0: the request, or for auto-rotation the enabled orientations.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) const override;
    void WillRotateToInterfaceOrientation(int to, double duration) override;
    void DidRotateFromInterfaceOrientation(int from) override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;
    ViewSize* View() override;
    HostView* RootView() override;
    // The bundle's Info.plist choice, read once.
    bool PrefersStatusBarHidden() const override;
    int PreferredStatusBarStyle() const override;

private:
    ViewControllerKind m_Kind;
    RuvovView* m_RuvovView;
};

// Posts the name on the default centre with the window's root controller as object.
void RuvovNotifyViewControllerEvent(const char* name);

// The screen manager's request after an orientation is enabled or
// disabled: the host turns to the device orientation when it may, at the
// next turn of the main run loop. Scripts enable orientations inside a
// frame, and a turn runs frames of its own, so it waits until between frames.
void RuvovAttemptRotationToDeviceOrientation();
