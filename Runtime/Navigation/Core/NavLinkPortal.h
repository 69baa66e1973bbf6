#pragma once
// The portal of a static link between two ground polygons: the link's edge,
// or the part of it that a link across tiles spans.
#include "Runtime/Base/Assert.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMesh.h"

#include <cmath>

// Link spans are in 255ths of their edge.
constexpr float kDtLinkSpanUnit = 0.003921569f;

// left and right point at the edge's corners, or at leftPart and rightPart
// when the link spans a part of the edge.
inline void dtLinkPortal(const dtMeshTile* tile, const dtPolygon& poly, const dtPolygonLink& link, const float*& left,
                         const float*& right, float* leftPart, float* rightPart)
{
    RUVOV_ASSERT(link.edge < poly.vertCount);
    const float* v0 = dtPolyVertex(tile, poly, link.edge);
    const float* v1 = dtPolyVertex(tile, poly, link.edge + 1 < poly.vertCount ? link.edge + 1 : 0);
    if (link.side == kDtInsideTile || (link.bmin == 0 && link.bmax == 255))
    {
        left = v0, right = v1;
        return;
    }
    dtLerp(leftPart, v0, v1, std::fmax(link.bmin * kDtLinkSpanUnit, 0.0f));
    dtLerp(rightPart, v0, v1, std::fmin(link.bmax * kDtLinkSpanUnit, 1.0f));
    left = leftPart, right = rightPart;
}

// poly's static link to ref; null when there is none.
inline const dtPolygonLink* dtLinkTo(const dtMeshTile* tile, const dtPolygon& poly, dtPolyRef ref)
{
    for (uint32_t i = poly.firstLink; i != kDtNullLink; i = tile->links[i].next)
        if (tile->links[i].ref == ref)
            return &tile->links[i];
    return nullptr;
}

// The portal from a ground polygon through its link to the ground polygon
// `to`, written to left and right; false when it has no link to `to`.
inline bool dtGroundPortal(const dtMeshTile* tile, const dtPolygon& poly, dtPolyRef to, float* left, float* right)
{
    const dtPolygonLink* link = dtLinkTo(tile, poly, to);
    if (link == nullptr)
        return false;
    const float *l, *r;
    dtLinkPortal(tile, poly, *link, l, r, left, right);
    if (l != left)
        dtCopy(left, l), dtCopy(right, r);
    return true;
}
