#pragma once
// The engine's view: its bounds in points, the content orientation, and the
// size tracking that tells the screen manager and the main display the
// view's pixel size. A change of size asks for a new rendering surface,
// made when the rotation ends. Main thread only.
#include "Platform/Application/Views/ViewSurface.h"

class DisplayConnection;
class ShellHost;

class RuvovView
{
public:
    // The main display (may be null) takes the view's pixel size as its
    // screen size; the host is the application the view belongs to.
    RuvovView(const ViewSize& frame, double contentScale, DisplayConnection* display, ShellHost& host);

    const ViewSize& Bounds() const { return m_Bounds; }
    void SetBounds(const ViewSize& bounds) { m_Bounds = bounds; }
    // The host turns the bounds with the interface.
    ViewSize& MutableBounds() { return m_Bounds; }
    void OnUpdateSurfaceSize(const ViewSize& size);
    void LayoutSubviews();

    // Before and after a rotation to engine orientation o; the content
    // orientation is what RuvovCurrentOrientation answers.
    void WillRotateTo(int orientation);
    void DidRotate();
    int ContentOrientation() const { return m_CurOrientation; }

    // Re-creates the main surface when it no longer matches what the
    // engine wants, or when a layout asked for it.
    void RecreateGLESSurfaceIfNeeded();
    void RecreateGLESSurface();
    const ViewSurface& Surface() const { return m_Surface; }

private:
    void ReportPixelSize(const PixelSize& pixels);

    ViewSurface m_Surface;
    ViewSize m_Bounds;
    DisplayConnection* m_Display;
    ShellHost& m_Host;
    int m_CurOrientation = 1;
};
