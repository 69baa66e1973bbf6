/*
 * Answers the host window's rotation and visibility callbacks on behalf of the engine's view.
 * Orientation questions combine the engine's requested orientation with its enabled bits, read
 * afresh on each call. A rotation arrives as a will/did pair that brackets the view's and the
 * keyboard's changes, so both halves have to run. The view pointer is borrowed and may be null, in
 * which case the view steps are skipped.
 */
#include "Classes/RuvovViewController.h"

#include "Classes/EngineEntryPoints.h"
#include "Classes/RuvovView.h"
#include "Classes/ShellListeners.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/StatusBarPreferences.h"
#include "Platform/Application/Views/InterfaceOrientation.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

namespace
{
// The engine's orientation-enabled bits: 1, 2, 4 and 8 for orientations 1 to 4.
int EnabledOrientationBits()
{
    // With bits 1 and 4 enabled the loop gives 1 | 4 = 5; with none enabled the result is 0.
    int bits = 0;
    for (unsigned bit : {1u, 2u, 4u, 8u})
        if (RuvovIsOrientationEnabled(bit))
            bits |= int(bit);
    return bits;
}
} // namespace

uint32_t RuvovViewControllerBase::SupportedInterfaceOrientations() const
{
    // The leading :: selects the free function; without it the name would resolve to this member.
    return ::SupportedInterfaceOrientations(m_Kind, RuvovRequestedScreenOrientation(), EnabledOrientationBits());
}

bool RuvovViewControllerBase::ShouldAutorotateToInterfaceOrientation(int orientation) const
{
    return ::ShouldAutorotateToInterfaceOrientation(orientation, RuvovRequestedScreenOrientation(), EnabledOrientationBits());
}

void RuvovViewControllerBase::WillRotateToInterfaceOrientation(int to, double)
{
    // When this passes false, window animations stay off until DidRotateFromInterfaceOrientation
    // turns them back on.
    GetHostWindow().SetAnimationsEnabled(RuvovUseOSAutorotation());
    if (m_RuvovView)
        m_RuvovView->WillRotateTo(ConvertToRuvovScreenOrientation(to).orientation);
    KeyboardDelegate::StartReorientation();
}

void RuvovViewControllerBase::DidRotateFromInterfaceOrientation(int)
{
    if (m_RuvovView)
    {
        // The layout comes first, so DidRotate runs on subviews already laid out.
        m_RuvovView->LayoutSubviews();
        m_RuvovView->DidRotate();
    }
    GetHostWindow().SetAnimationsEnabled(true);
    KeyboardDelegate::FinishReorientation();
}

void RuvovViewControllerBase::ViewWillAppear(bool) { RuvovNotifyViewControllerEvent(kRuvovMainViewWillAppear); }
void RuvovViewControllerBase::ViewDidAppear(bool) { RuvovNotifyViewControllerEvent(kRuvovMainViewDidAppear); }
void RuvovViewControllerBase::ViewWillDisappear(bool) { RuvovNotifyViewControllerEvent(kRuvovMainViewWillDisappear); }
void RuvovViewControllerBase::ViewDidDisappear(bool) { RuvovNotifyViewControllerEvent(kRuvovMainViewDidDisappear); }

// Points into the view's own bounds, so a write through the result changes the view.
ViewSize* RuvovViewControllerBase::View() { return m_RuvovView ? &m_RuvovView->MutableBounds() : nullptr; }
HostView* RuvovViewControllerBase::RootView() { return m_RuvovView; }
bool RuvovViewControllerBase::PrefersStatusBarHidden() const { return GetStatusBarPreferences().Hidden(); }
int RuvovViewControllerBase::PreferredStatusBarStyle() const { return GetStatusBarPreferences().Style(); }

void RuvovNotifyViewControllerEvent(const char* name)
{
    GetDefaultNotificationCenter().Post(name, GetHostWindow().RootViewController());
}

void RuvovAttemptRotationToDeviceOrientation()
{
    // The window is looked up when the task runs, not when it is posted.
    GetMainRunLoop().Post([] { GetHostWindow().AttemptRotationToDeviceOrientation(); });
}
