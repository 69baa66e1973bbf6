#pragma once
// Whether two fixtures' shapes overlap, with the answer of the library's
// exact test (its distance between the shapes, radii included, is zero).
// Two polygons clearly apart or clearly overlapping along their edge axes
// are decided from those axes alone; the rest take the exact test.
#include <box2d/box2d.h>

// A shape at a pose. A four-cornered polygon also carries its corners placed
// in the world as a parallelogram, worked out once for many tests.
struct PlacedShape2D
{
    const b2Shape* shape = nullptr;
    b2Transform xf;
    bool box = false; // the fields below are set
    b2AABB bounds; // the library's tight box of the shape at `xf`
    b2Vec2 centre, half[2], normal[2]; // world frame; the normals are of edges 0 and 3
    float reach[2]; // the parallelogram's own half width along each normal
    float deviation; // |x| + |y| of corner 2's offset from the parallelogram's
    float size; // |x| + |y| of the pose and the parallelogram, toward the pair's margin
};

PlacedShape2D PlaceShape(const b2Shape& shape, const b2Transform& xf);
bool ShapesOverlap(const PlacedShape2D& a, const PlacedShape2D& b);
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);
