#pragma once
// The host's window and device, as the system sees them: the window's root
// view controller (told as it appears and disappears), the interface
// orientation the window is shown in, and the device's own orientation.
// When the device turns, the root controller is asked whether it follows,
// and if it does it hears will-rotate, the bounds of its view turn with the
// interface, and it hears did-rotate. Main thread only.
#include "Platform/Application/Views/HostView.h"
#include "Platform/Application/Views/InterfaceOrientation.h"

#include <cstdint>

class HostViewController
{
public:
    virtual ~HostViewController();

    // Interface-orientation mask bits: 2 portrait, 4 upside down, 8
    // landscape right, 16 landscape left.
    virtual uint32_t SupportedInterfaceOrientations() const = 0;
    virtual bool ShouldAutorotate() const { return true; }
    // What systems before 6.0 ask instead of the mask, one orientation at a time.
    virtual bool ShouldAutorotateToInterfaceOrientation(int orientation) const;
    virtual void WillRotateToInterfaceOrientation(int /*to*/, double /*duration*/) {}
    virtual void DidRotateFromInterfaceOrientation(int /*from*/) {}
    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}

    // The controller's view, in points; null when it has none.
    virtual ViewSize* View() { return nullptr; }
    // The same view as a view of the tree, for views laid inside it.
    virtual HostView* RootView() { return nullptr; }
    virtual bool PrefersStatusBarHidden() const { return false; }
    virtual int PreferredStatusBarStyle() const { return 0; }
    // The interface orientation of the window it is shown in.
    int InterfaceOrientation() const;
};

class HostWindow
{
public:
    // The old root disappears and the new one appears: will-disappear,
    // will-appear, did-disappear, did-appear. The same controller again
    // changes nothing.
    void SetRootViewController(HostViewController* controller);
    HostViewController* RootViewController() const { return m_Root; }
    // A controller shown over the root: the root hears will-disappear, the
    // presented one will-appear, then did-disappear and did-appear. One at a
    // time; a second presentation while one is shown is refused (false).
    bool PresentViewController(HostViewController& controller);
    // The presented controller goes, the root hearing will- and did-appear.
    // Nothing when none is presented.
    void DismissPresentedViewController();
    HostViewController* PresentedViewController() const { return m_Presented; }
    // A controller that goes away leaves the window without notifications.
    void Forget(const HostViewController* controller);

    // 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
    int InterfaceOrientation() const { return m_InterfaceOrientation; }
    // The status bar's orientation, set by the application: no rotation runs.
    void SetInterfaceOrientation(int orientation);

    // The device's orientation in the same numbers; 5 and above (face up,
    // face down) and 0 (unknown) turn nothing.
    int DeviceOrientation() const { return m_DeviceOrientation; }
    // The device turns: the interface follows when the root controller allows it.
    void SetDeviceOrientation(int orientation);
    // Turns the interface to the device orientation when it differs, the
    // root controller autorotates and its mask holds the orientation. True
    // when a rotation ran.
    bool AttemptRotationToDeviceOrientation();

    // The class-wide switch of view animations (on at start).
    void SetAnimationsEnabled(bool enabled) { m_AnimationsEnabled = enabled; }
    bool AnimationsEnabled() const { return m_AnimationsEnabled; }
    // The status bar as the shown controller (presented, else root) prefers
    // it; hidden with no controller.
    bool StatusBarHidden() const;
    int StatusBarStyle() const;
    // What the application last set the status bar to directly (without
    // animation); kept for the host to show, none until set.
    void SetApplicationStatusBarHidden(bool hidden) { m_ApplicationStatusBarHidden = hidden ? 1 : 0; }
    int ApplicationStatusBarHidden() const { return m_ApplicationStatusBarHidden; } // -1 none, 0 shown, 1 hidden

    // Systems before 6.0 ask the root controller about each orientation.
    void SetSystemBefore60(bool before60) { m_Before60 = before60; }

    // Portrait, no root or presented controller, animations on, the device
    // held upright, a newer system.
    void Reset();

private:
    HostViewController* m_Root = nullptr;
    HostViewController* m_Presented = nullptr;
    bool m_AnimationsEnabled = true;
    bool m_Before60 = false;
    int m_InterfaceOrientation = 1;
    int m_DeviceOrientation = 1;
    int m_ApplicationStatusBarHidden = -1;
};

HostWindow& GetHostWindow();

// How long the host's rotation is said to take, in seconds.
inline constexpr double kHostRotationDuration = 0.3;
