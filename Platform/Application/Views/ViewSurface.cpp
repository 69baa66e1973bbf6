/*
 * Keeps the view's last size in points, turns it into pixels and decides when the rendering
 * surface must be made again. A layout with a new size raises a flag, which NeedsRecreate reports
 * even for equal records until SurfaceRecreated lowers it.
 */
#include "Platform/Application/Views/ViewSurface.h"
#include <cmath>

PixelSize ViewSurface::OnUpdateSurfaceSize(const ViewSize& size)
{
    m_SurfaceSize = size;
    const float scale = static_cast<float>(m_ContentScale);
    return {static_cast<int>(std::truncf(static_cast<float>(size.width) * scale)),
            static_cast<int>(std::truncf(static_cast<float>(size.height) * scale))};
}

PixelSize ViewSurface::LayoutSubviews(const ViewSize& bounds)
{
    // Must run before OnUpdateSurfaceSize, which overwrites the kept size and would hide the
    // change.
    if (m_SurfaceSize.width != bounds.width || m_SurfaceSize.height != bounds.height)
        m_RecreateView = true;
    return OnUpdateSurfaceSize(bounds);
}

bool ViewSurface::NeedsRecreate(const SurfaceRecord& made, const SurfaceRecord& wanted, bool supportsMSAA) const
{
    const bool same = made.use32bitColor == wanted.use32bitColor && made.use24bitDepth == wanted.use24bitDepth &&
                      made.targetWidth == wanted.targetWidth && made.targetHeight == wanted.targetHeight &&
                      made.systemWidth == wanted.systemWidth && made.systemHeight == wanted.systemHeight &&
                      (!supportsMSAA || made.msaaSamples == wanted.msaaSamples);
    return !same || m_RecreateView;
}
