/*
 * Describes the math value types to the script runtime. Each ClassBuilder gives a type its
 * namespace, its name and its fields as member pointers; a second pass then sets a text hook on
 * the types that are formatted as boxed values. Those hooks lead back to the ToString methods,
 * which may format further boxed values and so reach other hooks.
 */
#include "ScriptAPI/Math/MathClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
namespace
{
// T needs a ToString that can be called without arguments and returns a script string.
template <class T>
void SetValueText()
{
    ScriptRuntime::ClassOf<T>()->valueText = [](System::Object* boxed, std::string_view) {
        // The hook relies on being handed a boxed T, as the unboxed pointer is dereferenced
        // directly. Its second argument is ignored, so the text is the plain ToString form.
        return (*ScriptRuntime::Unbox<T>(boxed)).ToString()->ToUTF8();
    };
}
} // namespace

void RegisterMathClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    constexpr const char* ns = "DivivUvozev";
    // Each name is paired by hand with its member pointer, and the compiler does not compare the
    // two. When a field is renamed, change both.
    ClassBuilder<Vector2>(image).Name(ns, "Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    ClassBuilder<Vector3>(image).Name(ns, "Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    ClassBuilder<Vector4>(image).Name(ns, "Vector4").Field("x", &Vector4::x).Field("y", &Vector4::y)
        .Field("z", &Vector4::z).Field("w", &Vector4::w);
    ClassBuilder<Quaternion>(image).Name(ns, "Quaternion").Field("x", &Quaternion::x).Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z).Field("w", &Quaternion::w);
    // Rect is described by its stored fields, a minimum corner with width and height.
    ClassBuilder<Rect>(image).Name(ns, "Rect").Field("m_XMin", &Rect::m_XMin).Field("m_YMin", &Rect::m_YMin)
        .Field("m_Width", &Rect::m_Width).Field("m_Height", &Rect::m_Height);
    ClassBuilder<Color>(image).Name(ns, "Color").Field("r", &Color::r).Field("g", &Color::g)
        .Field("b", &Color::b).Field("a", &Color::a);
    ClassBuilder<Color32>(image).Name(ns, "Color32").Field("r", &Color32::r).Field("g", &Color32::g)
        .Field("b", &Color32::b).Field("a", &Color32::a);
    // The builder is kept in a variable here because the sixteen fields are added in a loop.
    ClassBuilder<Matrix4x4> matrix(image);
    matrix.Name(ns, "Matrix4x4");
    // Names follow the storage order, column by column: entry 4 is m01, which is row 0 of column
    // 1.
    static const char* const kMatrixFields[16] = {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31",
                                                 "m02", "m12", "m22", "m32", "m03", "m13", "m23", "m33"};
    // Entry i must be the same element as entry i of the names; entry 6 is m21 in both. Reordering
    // one list alone would bind names to the wrong elements.
    float Matrix4x4::* const kMatrixMembers[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
    for (int i = 0; i < 16; ++i)
        matrix.Field(kMatrixFields[i], kMatrixMembers[i]);
    // These fields are whole Vector3 values, not single floats.
    ClassBuilder<Bounds>(image).Name(ns, "Bounds").Field("m_Center", &Bounds::m_Center).Field("m_Extents", &Bounds::m_Extents);
    ClassBuilder<Ray>(image).Name(ns, "Ray").Field("m_Origin", &Ray::m_Origin).Field("m_Direction", &Ray::m_Direction);
    ClassBuilder<Plane>(image).Name(ns, "Plane").Field("m_Normal", &Plane::m_Normal).Field("m_Distance", &Plane::m_Distance);

    // Boxed values inserted into a composite format print by their own ToString.
    SetValueText<Vector2>();
    // Bounds and Ray put boxed Vector3 values into their own text, so this hook also decides how
    // their parts print.
    SetValueText<Vector3>();
    SetValueText<Vector4>();
    SetValueText<Color>();
    SetValueText<Color32>();
    SetValueText<Quaternion>();
    SetValueText<Matrix4x4>();
    SetValueText<Rect>();
    // Printing a boxed Bounds runs this hook, then Bounds::ToString, then the Vector3 hook for
    // centre and extents.
    SetValueText<Bounds>();
    SetValueText<Ray>();
}
} // namespace DivivUvozev
