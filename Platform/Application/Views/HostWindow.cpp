#include "Platform/Application/Views/HostWindow.h"

#include <utility>

namespace
{
bool IsPortrait(int o) { return o == 1 || o == 2; }
} // namespace

HostViewController::~HostViewController() { GetHostWindow().Forget(this); }

bool HostViewController::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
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

void HostWindow::Forget(const HostViewController* controller)
{
    if (m_Root == controller)
        m_Root = nullptr;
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
    if (!IsInterfaceOrientation(to) || to == from || !root)
        return false;
    const bool allowed = m_Before60 ? root->ShouldAutorotateToInterfaceOrientation(to)
                                    : root->ShouldAutorotate() &&
                                          (root->SupportedInterfaceOrientations() & InterfaceOrientationMaskBit(to)) != 0;
    if (!allowed)
        return false;
    root->WillRotateToInterfaceOrientation(to, kHostRotationDuration);
    m_InterfaceOrientation = to;
    if (ViewSize* view = root->View(); view && IsPortrait(from) != IsPortrait(to))
        std::swap(view->width, view->height);
    root->DidRotateFromInterfaceOrientation(from);
    return true;
}

void HostWindow::Reset()
{
    m_Root = nullptr;
    m_Before60 = false;
    m_InterfaceOrientation = 1;
    m_DeviceOrientation = 1;
}

HostWindow& GetHostWindow()
{
    static HostWindow window;
    return window;
}
