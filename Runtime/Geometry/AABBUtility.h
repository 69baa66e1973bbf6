#pragma once
// Combining and transforming boxes.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Quaternion.h"

// A box is empty when its minimum is +infinity or its maximum -infinity on
// every axis; out is empty when both are.
void CombineMinMaxAABBs(const MinMaxAABB& a, const MinMaxAABB& b, MinMaxAABB& out);
// Through the upper 3x4 part (no perspective divide); box and out may alias.
void TransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out);
// The same by transforming the eight corners.
void TransformAABBSlow(const AABB& box, const Matrix4x4f& m, AABB& out);
void TransformAABBWithRotation(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// Into the frame of a unit rotation at position; extents grow as above.
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out);
