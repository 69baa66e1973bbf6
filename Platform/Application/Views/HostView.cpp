/*
 * Keeps both sides of the parent and child links in step, without owning any view.
 */
#include "Platform/Application/Views/HostView.h"

#include <algorithm>

HostView::~HostView()
{
    RemoveFromSuperview();
    // Children may outlive this view and must not reach back into it.
    for (HostView* child : m_Subviews)
        child->m_Superview = nullptr;
}

void HostView::AddSubview(HostView& view)
{
    if (&view == this)
        return;
    // Detaching first keeps a view from being listed twice.
    view.RemoveFromSuperview();
    view.m_Superview = this;
    m_Subviews.push_back(&view);
}

void HostView::RemoveFromSuperview()
{
    if (!m_Superview)
        return;
    std::vector<HostView*>& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void HostView::BringSubviewToFront(HostView& view)
{
    if (view.m_Superview == this)
        AddSubview(view);
}
