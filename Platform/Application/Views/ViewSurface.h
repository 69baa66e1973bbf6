#pragma once
// The engine view's size tracking: the size in points last given to the
// surface, the pixel size it makes at the view's content scale, and whether
// the rendering surface must be made again.
#include "Platform/Application/Views/InterfaceOrientation.h"

struct PixelSize
{
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the main display's surface was made with, or what is wanted now.
struct SurfaceRecord
{
    bool use32bitColor = false;
    bool use24bitDepth = false;
    int targetWidth = 0, targetHeight = 0;
    int systemWidth = 0, systemHeight = 0;
    int msaaSamples = 0;
};

class ViewSurface
{
public:
    explicit ViewSurface(double contentScale = 1) : m_ContentScale(contentScale) {}

    // onUpdateSurfaceSize: keeps the size; each side times the content
    // scale, cut toward zero.
    PixelSize OnUpdateSurfaceSize(const ViewSize& size);
    // layoutSubviews: a size other than the kept one asks for a new surface.
    PixelSize LayoutSubviews(const ViewSize& bounds);

    // recreateGLESSurfaceIfNeeded's test: any difference (the sample count
    // only where the device resolves multisampling), or a pending request.
    bool NeedsRecreate(const SurfaceRecord& made, const SurfaceRecord& wanted, bool supportsMSAA) const;
    // recreateGLESSurface always ends by clearing the request.
    void SurfaceRecreated() { m_RecreateView = false; }

    bool RecreateView() const { return m_RecreateView; }
    const ViewSize& SurfaceSize() const { return m_SurfaceSize; }
    double ContentScale() const { return m_ContentScale; }

private:
    ViewSize m_SurfaceSize;
    double m_ContentScale;
    bool m_RecreateView = false;
};
