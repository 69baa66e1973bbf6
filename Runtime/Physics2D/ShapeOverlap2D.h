#pragma once
// Whether two fixtures' shapes overlap, with the answer of the library's
// exact test (its distance between the shapes, radii included, is zero).
// Two polygons clearly apart or clearly overlapping along their edge axes
// are decided from those axes alone; the rest take the exact test.
#include <box2d/box2d.h>

bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);
