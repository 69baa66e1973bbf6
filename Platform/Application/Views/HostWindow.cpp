/*
 * Tracks the root and presented controllers of the one shared window and turns the interface after
 * the device. The window holds plain pointers it does not own, and a controller's destructor has
 * the window drop them. Each change of controller stores the new pointer first and then makes the
 * appearance calls, so a controller that queries the window from such a call sees the new state.
 */
#include "Platform/Application/Views/HostWindow.h"

#include <utility>

namespace
{
bool IsPortrait(int o) { return o == 1 || o == 2; }
} // namespace

// Forget only clears pointers and makes no appearance calls: by now the derived part is destroyed,
// so its overrides could no longer be reached.
HostViewController::~HostViewController() { GetHostWindow().Forget(this); }

bool HostViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    // With mask 2 | 8, orientation 3 gives bit 8 and is allowed, while orientation 4 gives bit 16
    // and is not.
    return (SupportedInterfaceOrientations() & InterfaceOrientationMaskBit(orientation)) != 0;
}

int HostViewController::InterfaceOrientation() const { return GetHostWindow().InterfaceOrientation(); }

void HostWindow::SetRootViewController(HostViewController* controller)
{
    if (controller == m_Root)
        return;
    HostViewController* old = std::exchange(m_Root, controller);
    if (old)
        old->ViewWillDisappear(false);
    if (controller)
        controller->ViewWillAppear(false);
    if (old)
        old->ViewDidDisappear(false);
    if (controller)
        controller->ViewDidAppear(false);
}

bool HostWindow::PresentViewController(HostViewController& controller)
{
    if (m_Presented || &controller == m_Root)
        return false;
    m_Presented = &controller;
    if (m_Root)
        m_Root->ViewWillDisappear(true);
    controller.ViewWillAppear(true);
    if (m_Root)
        m_Root->ViewDidDisappear(true);
    controller.ViewDidAppear(true);
    return true;
}

void HostWindow::DismissPresentedViewController()
{
    // Cleared before the calls, so a dismissal made from inside one of them finds nothing and
    // returns.
    HostViewController* presented = std::exchange(m_Presented, nullptr);
    if (!presented)
        return;
    presented->ViewWillDisappear(true);
    if (m_Root)
        m_Root->ViewWillAppear(true);
    presented->ViewDidDisappear(true);
    if (m_Root)
        m_Root->ViewDidAppear(true);
}

bool HostWindow::StatusBarHidden() const
{
    const HostViewController* shown = m_Presented ? m_Presented : m_Root;
    return !shown || shown->PrefersStatusBarHidden();
}

int HostWindow::StatusBarStyle() const
{
    const HostViewController* shown = m_Presented ? m_Presented : m_Root;
    return shown ? shown->PreferredStatusBarStyle() : 0;
}

void HostWindow::Forget(const HostViewController* controller)
{
    if (m_Root == controller)
        m_Root = nullptr;
    if (m_Presented == controller)
        m_Presented = nullptr;
}

void HostWindow::SetInterfaceOrientation(int orientation)
{
    if (IsInterfaceOrientation(orientation))
        m_InterfaceOrientation = orientation;
}

void HostWindow::SetDeviceOrientation(int orientation)
{
    m_DeviceOrientation = orientation;
    AttemptRotationToDeviceOrientation();
}

bool HostWindow::AttemptRotationToDeviceOrientation()
{
    const int to = m_DeviceOrientation;
    const int from = m_InterfaceOrientation;
    HostViewController* root = m_Root;
    // A turn that cannot run now is not lost: the device orientation stays stored, and a later
    // call of this method can still carry it out. Setting a new root does not retry by itself.
    if (!IsInterfaceOrientation(to) || to == from || !root)
        return false;
    // The older path asks only the per-orientation question and never consults ShouldAutorotate.
    const bool allowed = m_Before60 ? root->ShouldAutorotateToInterfaceOrientation(to)
                                    : root->ShouldAutorotate() &&
                                          (root->SupportedInterfaceOrientations() & InterfaceOrientationMaskBit(to)) != 0;
    if (!allowed)
        return false;
    // Called before anything changes, so the controller still sees the old orientation and bounds;
    // did-rotate comes after both have changed.
    root->WillRotateToInterfaceOrientation(to, kHostRotationDuration);
    m_InterfaceOrientation = to;
    // Sides swap only between portrait and landscape: 1 to 3 makes 320x480 into 480x320, while 1
    // to 2 or 3 to 4 keeps the size.
    if (ViewSize* view = root->View(); view && IsPortrait(from) != IsPortrait(to))
        std::swap(view->width, view->height);
    root->DidRotateFromInterfaceOrientation(from);
    return true;
}

void HostWindow::Reset()
{
    m_Root = nullptr;
    m_Presented = nullptr;
    m_AnimationsEnabled = true;
    m_Before60 = false;
    m_InterfaceOrientation = 1;
    m_DeviceOrientation = 1;
    m_ApplicationStatusBarHidden = -1;
}

HostWindow& GetHostWindow()
{
    static HostWindow window;
    return window;
}
