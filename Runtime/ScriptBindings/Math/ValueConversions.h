/*
 * Ten overloads turn math values between the script API's types and the engine's, so a binding
 * calls ToEngine on the way in and ToScript on the way out and the argument type picks the copy.
 */
#pragma once
// Copies between the script value types and the engine's, field by field.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

// The braces refuse narrowing, so a component type that stopped fitting would fail to compile.
inline Vector2f ToEngine(const DivivUvozev::Vector2& v) { return {v.x, v.y}; }
inline Vector3f ToEngine(const DivivUvozev::Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector4f ToEngine(const DivivUvozev::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
// A rectangle is its minimum corner and size: m_XMin 2 with m_Width 3 becomes x 2, width 3, never
// a right edge of 5.
inline Rectf ToEngine(const DivivUvozev::Rect& r) { return {r.m_XMin, r.m_YMin, r.m_Width, r.m_Height}; }
inline ColorRGBAf ToEngine(const DivivUvozev::Color& c) { return {c.r, c.g, c.b, c.a}; }

inline DivivUvozev::Vector2 ToScript(const Vector2f& v) { return {v.x, v.y}; }
inline DivivUvozev::Vector3 ToScript(const Vector3f& v) { return {v.x, v.y, v.z}; }
inline DivivUvozev::Vector4 ToScript(const Vector4f& v) { return {v.x, v.y, v.z, v.w}; }
inline DivivUvozev::Rect ToScript(const Rectf& r) { return {r.x, r.y, r.width, r.height}; }
inline DivivUvozev::Color ToScript(const ColorRGBAf& c) { return {c.r, c.g, c.b, c.a}; }
