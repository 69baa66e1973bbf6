#pragma once
// A view of the host's view tree: its frame in its superview's points, its
// content scale, and its subviews in order, the last on top. A view does
// not own its subviews; one that goes away leaves its superview and lets
// its subviews go. Main thread only.
#include "Platform/Application/Views/InterfaceOrientation.h"

#include <vector>

struct ViewRect
{
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

class HostView
{
public:
    explicit HostView(const ViewRect& frame = {}, double contentScale = 1)
        : m_Origin{frame.x, frame.y}, m_Bounds{frame.width, frame.height}, m_ContentScale(contentScale)
    {
    }
    virtual ~HostView();
    HostView(const HostView&) = delete;
    HostView& operator=(const HostView&) = delete;

    ViewRect Frame() const { return {m_Origin.x, m_Origin.y, m_Bounds.width, m_Bounds.height}; }
    // The view's own rectangle: its origin is 0, 0.
    ViewRect BoundsRect() const { return {0, 0, m_Bounds.width, m_Bounds.height}; }
    const ViewSize& Bounds() const { return m_Bounds; }
    void SetBounds(const ViewSize& bounds) { m_Bounds = bounds; }
    // The host turns the bounds with the interface.
    ViewSize& MutableBounds() { return m_Bounds; }
    // The centre in the superview's points; moving it keeps the size.
    double CenterX() const { return m_Origin.x + m_Bounds.width / 2; }
    double CenterY() const { return m_Origin.y + m_Bounds.height / 2; }
    void SetCenter(double x, double y) { m_Origin = {x - m_Bounds.width / 2, y - m_Bounds.height / 2}; }
    bool Hidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    // How the view follows its superview's size (bits 2 flexible width, 16
    // flexible height); kept, the host lays nothing out by it here.
    int AutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(int mask) { m_AutoresizingMask = mask; }
    // The superview was asked to lay out its subviews: counted.
    void SetNeedsLayout() { ++m_LayoutRequests; }
    int LayoutRequests() const { return m_LayoutRequests; }
    double ContentScaleFactor() const { return m_ContentScale; }
    void SetContentScaleFactor(double scale) { m_ContentScale = scale; }

    // Adds on top; a view already inside another moves here, one already
    // here moves to the top.
    void AddSubview(HostView& view);
    void RemoveFromSuperview();
    void BringSubviewToFront(HostView& view);
    HostView* Superview() const { return m_Superview; }
    const std::vector<HostView*>& Subviews() const { return m_Subviews; }

private:
    struct Point
    {
        double x = 0, y = 0;
    };
    Point m_Origin;
    ViewSize m_Bounds;
    double m_ContentScale;
    bool m_Hidden = false;
    int m_AutoresizingMask = 0;
    int m_LayoutRequests = 0;
    HostView* m_Superview = nullptr;
    std::vector<HostView*> m_Subviews;
};
