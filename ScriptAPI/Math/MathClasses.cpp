#include "ScriptAPI/Math/MathClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
void RegisterMathClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    constexpr const char* ns = "DivivUvozev";
    ClassBuilder<Vector2>(image).Name(ns, "Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    ClassBuilder<Vector3>(image).Name(ns, "Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    ClassBuilder<Vector4>(image).Name(ns, "Vector4").Field("x", &Vector4::x).Field("y", &Vector4::y)
        .Field("z", &Vector4::z).Field("w", &Vector4::w);
    ClassBuilder<Quaternion>(image).Name(ns, "Quaternion").Field("x", &Quaternion::x).Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z).Field("w", &Quaternion::w);
    ClassBuilder<Rect>(image).Name(ns, "Rect").Field("m_XMin", &Rect::m_XMin).Field("m_YMin", &Rect::m_YMin)
        .Field("m_Width", &Rect::m_Width).Field("m_Height", &Rect::m_Height);
    ClassBuilder<Color>(image).Name(ns, "Color").Field("r", &Color::r).Field("g", &Color::g)
        .Field("b", &Color::b).Field("a", &Color::a);
    ClassBuilder<Color32>(image).Name(ns, "Color32").Field("r", &Color32::r).Field("g", &Color32::g)
        .Field("b", &Color32::b).Field("a", &Color32::a);
    ClassBuilder<Matrix4x4>(image).Name(ns, "Matrix4x4");
    ClassBuilder<Bounds>(image).Name(ns, "Bounds");
}
} // namespace DivivUvozev
