// Natives of QualitySettings, Mesh, Renderer and GL, in that order, and the
// process-wide matrix stacks GL saves to.
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Effects/DrawGUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/MatrixStack.h"
#include "Runtime/Meshes/MeshScriptOperations.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/QualitySettings.h"

namespace
{
namespace S = DivivUvozev;

S::ColorSpace GetActiveColorSpace()
{
    PlayerSettings* settings = TryGetPlayerSettings();
    // Without player settings the answer is the color space numbered 0. Otherwise the setting is
    // cast by number, so both enums must number their values alike.
    return S::ColorSpace(settings ? settings->GetDesiredColorSpace() : 0);
}

// Mesh: every member checks that the mesh keeps its data readable.
Mesh& ReadableMesh(S::Mesh* self, const char* what, bool& readable)
{
    // The mesh is returned in either case and readable carries the verdict, so a caller must test
    // it before touching the data. A refusal logs an error and raises nothing: the script runs on.
    Mesh& mesh = ScriptingObjectToMeshChecked(self);
    readable = mesh.GetIsReadable();
    if (!readable)
        ErrorString(Format("Not allowed to access %s on mesh '%s'", what, mesh.GetName()));
    return mesh;
}

// The counterpart of ReadableMesh for methods: the same test, but the message names a call instead
// of a property, and the answer is the return value.
bool CallableMesh(Mesh& mesh, const char* call)
{
    if (mesh.GetIsReadable())
        return true;
    ErrorString(Format("Not allowed to call %s() on mesh '%s'", call, mesh.GetName()));
    return false;
}

void CreateMesh(S::Mesh* self)
{
    // If no mesh could be made, the script object stays unconnected and no error is raised here.
    Mesh* mesh = CreateMeshFromCode();
    if (!mesh)
        return;
    // The wrapper is connected before AwakeFromLoad, so the mesh already has its script object
    // when it wakes. With a null self the mesh is still woken, only without a wrapper.
    if (self)
        ConnectScriptingWrapperToObject(self, mesh);
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// An unreadable mesh gives an empty array, not null, so a script can still read its length.
// Otherwise the data is copied into a new array on every call: changing an element does not alter
// the mesh until the array is set again.
Ref<System::Array> GetVertices(S::Mesh* self)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "vertices", readable);
    if (!readable)
        return NewScriptArray<S::Vector3, Vector3f>({});
    const std::vector<Vector3f> vertices = GetMeshVerticesForScript(mesh);
    return NewScriptArray<S::Vector3, Vector3f>(vertices);
}

void SetVertices(S::Mesh* self, System::Array* values)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "vertices", readable);
    if (!readable)
        return;
    // The span looks straight at the script array's memory as engine vectors, without converting
    // each element. S::Vector3 and Vector3f must therefore keep the same layout; the other array
    // setters rest on the same rule for their types.
    std::span<Vector3f> vertices = ScriptArrayElements<Vector3f>(values);
    mesh.SetVertices(vertices.data(), uint32_t(vertices.size()));
}

void SetNormals(S::Mesh* self, System::Array* values)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "normals", readable);
    if (!readable)
        return;
    std::span<Vector3f> normals = ScriptArrayElements<Vector3f>(values);
    // The array's own length goes along as the count; it is not compared with the vertex count
    // here.
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
}

void SetUv(S::Mesh* self, System::Array* values)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "uv", readable);
    if (!readable)
        return;
    std::span<Vector2f> uv = ScriptArrayElements<Vector2f>(values);
    // The script's uv property is texture coordinate set 0.
    mesh.SetUv(0, uv.data(), uint32_t(uv.size()));
}

Ref<System::Array> GetColors32(S::Mesh* self)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "colors", readable);
    if (!readable)
        return NewScriptArray<S::Color32, ColorRGBA32>({});
    // The colors are gathered into an engine vector first and then copied into the script array,
    // so the array shares no memory with the mesh.
    const std::vector<ColorRGBA32> colors = GetMeshColors32ForScript(mesh);
    return NewScriptArray<S::Color32, ColorRGBA32>(colors);
}

void SetColors32(S::Mesh* self, System::Array* values)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "colors", readable);
    if (!readable)
        return;
    std::span<ColorRGBA32> colors = ScriptArrayElements<ColorRGBA32>(values);
    mesh.SetColors32(colors.data(), uint32_t(colors.size()));
}

void RecalculateBounds(S::Mesh* self)
{
    Mesh& mesh = ScriptingObjectToMeshChecked(self);
    // On an unreadable mesh the error is logged and the old bounds stay as they were.
    if (CallableMesh(mesh, "RecalculateBounds"))
        mesh.RecalculateBounds();
}

void RecalculateNormals(S::Mesh* self)
{
    Mesh& mesh = ScriptingObjectToMeshChecked(self);
    if (CallableMesh(mesh, "RecalculateNormals"))
        mesh.RecalculateNormals();
}

Ref<System::Array> GetTriangles(S::Mesh* self)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "triangles", readable);
    if (!readable)
        return NewScriptArray<int32_t, uint32_t>({});
    // Indices are unsigned in the engine and signed in scripts, with the same 32 bits, so any
    // index up to 2147483647 reads as the same number.
    const std::vector<uint32_t> triangles = GetMeshTrianglesForScript(mesh);
    return NewScriptArray<int32_t, uint32_t>(triangles);
}

void SetTriangles(S::Mesh* self, System::Array* values)
{
    bool readable = false;
    Mesh& mesh = ReadableMesh(self, "triangles", readable);
    if (!readable)
        return;
    // Script ints are viewed as unsigned without a range check here: a -1 reaches the engine as
    // 4294967295.
    std::span<uint32_t> triangles = ScriptArrayElements<uint32_t>(values);
    SetMeshTrianglesForScript(mesh, triangles.data(), uint32_t(triangles.size()));
}

// Renderer.
Renderer& GraphicsSelf(S::Renderer* self) { return ScriptingObjectToRendererChecked(self); }
bool GetEnabled(S::Renderer* self) { return GraphicsSelf(self).GetEnabled(); }
void SetCastShadows(S::Renderer* self, bool value) { GraphicsSelf(self).SetCastShadows(value); }
void SetReceiveShadows(S::Renderer* self, bool value) { GraphicsSelf(self).SetReceiveShadows(value); }

// Reading this property can change the renderer: the call instantiates the material of slot 0 and
// assigns the instance. GetSharedMaterial reads the slot without that.
Ref<S::Material> GetMaterial(S::Renderer* self)
{
    return ScriptingWrapperFor<S::Material>(GraphicsSelf(self).GetAndAssignInstantiatedMaterial(0, false));
}

// Slot 0 takes the material by reference; a renderer without materials gets one slot.
void SetMaterial(S::Renderer* self, S::Material* material)
{
    Renderer& renderer = GraphicsSelf(self);
    // Counts 0 and 1 both give one slot, while a count of 3 stays 3, so setting the first material
    // does not cut off the other slots.
    const int count = renderer.GetMaterialCount();
    renderer.SetMaterialCount(count < 2 ? 1 : count);
    // The slot is set through the material's instance ID and no copy is made, so several renderers
    // can refer to one material.
    renderer.SetMaterial(PPtr<Ruvov::Material>(PPtrFromScriptingObject(material).GetInstanceID()), 0);
}

Ref<S::Material> GetSharedMaterial(S::Renderer* self)
{
    Renderer& renderer = GraphicsSelf(self);
    // Slot 0 exists only if the count is above zero, so an empty renderer answers null before the
    // slot is read.
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    return ScriptingWrapperFor<S::Material>(static_cast<Ruvov::Material*>(renderer.GetMaterial(0)));
}

Ref<System::Array> GetMaterials(S::Renderer* self)
{
    Renderer& renderer = GraphicsSelf(self);
    const int count = renderer.GetMaterialCount();
    // One element per slot, in slot order; a renderer without materials gives an empty array. Each
    // slot goes through the same instantiating call as GetMaterial, so reading the list can assign
    // instances to all of them.
    System::ArrayOf<Ref<S::Material>> materials = System::ArrayOf<Ref<S::Material>>::New(size_t(count));
    for (int i = 0; i < count; ++i)
        materials[size_t(i)] = ScriptingWrapperFor<S::Material>(renderer.GetAndAssignInstantiatedMaterial(i, false));
    return Ref<System::Array>(materials.Get());
}

void SetSortingLayerName(S::Renderer* self, System::String* name)
{
    GraphicsSelf(self).SetSortingLayerName(ScriptingStringArgument{name}.ToUTF8());
}

int32_t GetSortingLayerID(S::Renderer* self) { return int32_t(GraphicsSelf(self).GetSortingLayerUserID()); }
int32_t GetSortingOrder(S::Renderer* self) { return GraphicsSelf(self).GetSortingOrder(); }
// Only the low 16 bits are kept, read as signed: 5 stays 5, 32768 becomes -32768 and 65537 becomes
// 1. GetSortingOrder then returns the stored value, not the one passed in.
void SetSortingOrder(S::Renderer* self, int32_t value) { GraphicsSelf(self).SetSortingOrder(int16_t(uint16_t(uint32_t(value)))); }

// GL.
int DeviceTopology(int32_t mode)
{
    // Script mode numbers and device topologies are separate numberings, so each supported mode is
    // mapped by hand. The default case raises and does not come back, which is why nothing follows
    // the switch; a new mode needs its own case.
    switch (mode)
    {
    case 1: return kPrimitiveLines;
    case 4: return kPrimitiveTriangles;
    case 5: return kPrimitiveTriangleStrip;
    case 7: return kPrimitiveQuads;
    default: RaiseRorodOzorirozo("Invalid mode for GL.Begin");
    }
}

// Meant to be called between Begin and End. The device holds the state of the primitive; nothing
// is kept here.
void Vertex3(float x, float y, float z) { GetGfxDevice()->ImmediateVertex(x, y, z); }
// The mode is translated before ImmediateBegin is entered, so an unsupported one raises without
// starting a primitive.
void Begin(int32_t mode) { GetGfxDevice()->ImmediateBegin(DeviceTopology(mode)); }
void End() { GetGfxDevice()->ImmediateEnd(); }

void LoadCameraPixelMatrix()
{
    // This is the render manager's current camera, not the main one. If there is none, the
    // matrices stay as they are.
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (!camera)
        return;
    // The same pixel rectangle that Camera.pixelRect reports, so GL coordinates match it.
    LoadPixelMatrix(camera->GetCameraRect(true), *GetGfxDevice(), true);
}

// The stacks are shared by the whole process, so every push needs its own pop, or later drawing
// works with the wrong saved matrices.
void PushMatrix() { GLPushMatrix(); }
void PopMatrix() { GLPopMatrix(); }

// A null or destroyed texture or material counts as none.
void DrawTexture(S::InternalDrawTextureArguments* a)
{
    // The borders go by position as left, right, top, bottom; swapping two would still compile.
    // The color's bytes are passed on unchanged.
    DrawGUITexture(ToEngine(a->screenRect), ScriptingObjectToTexture(a->texture.Get()), ToEngine(a->sourceRect),
                   a->leftBorder, a->rightBorder, a->topBorder, a->bottomBorder,
                   ColorRGBA32{a->color.r, a->color.g, a->color.b, a->color.a}, ScriptingObjectToMaterial(a->mat.Get()));
}
} // namespace

// Outside the unnamed namespace, so other sources can link to it. The conversion from float to
// byte is left wholly to PackColor.
ColorRGBA32 ColorToColor32Rounded(const S::Color& color)
{
    return PackColor(color.r, color.g, color.b, color.a);
}

void RegisterGraphicsBindings()
{
    // set_material and set_sharedMaterial share one native, since neither setter makes an
    // instance; only their getters differ. Names must match the script side exactly.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.QualitySettings::get_activeColorSpace", &GetActiveColorSpace},
        {"DivivUvozev.Mesh::Internal_Create", &CreateMesh},
        {"DivivUvozev.Mesh::get_vertices", &GetVertices},
        {"DivivUvozev.Mesh::set_vertices", &SetVertices},
        {"DivivUvozev.Mesh::set_normals", &SetNormals},
        {"DivivUvozev.Mesh::set_uv", &SetUv},
        {"DivivUvozev.Mesh::get_colors32", &GetColors32},
        {"DivivUvozev.Mesh::set_colors32", &SetColors32},
        {"DivivUvozev.Mesh::RecalculateBounds", &RecalculateBounds},
        {"DivivUvozev.Mesh::RecalculateNormals", &RecalculateNormals},
        {"DivivUvozev.Mesh::get_triangles", &GetTriangles},
        {"DivivUvozev.Mesh::set_triangles", &SetTriangles},
        {"DivivUvozev.Renderer::get_enabled", &GetEnabled},
        {"DivivUvozev.Renderer::set_castShadows", &SetCastShadows},
        {"DivivUvozev.Renderer::set_receiveShadows", &SetReceiveShadows},
        {"DivivUvozev.Renderer::get_material", &GetMaterial},
        {"DivivUvozev.Renderer::set_material", &SetMaterial},
        {"DivivUvozev.Renderer::get_sharedMaterial", &GetSharedMaterial},
        {"DivivUvozev.Renderer::set_sharedMaterial", &SetMaterial},
        {"DivivUvozev.Renderer::get_materials", &GetMaterials},
        {"DivivUvozev.Renderer::set_sortingLayerName", &SetSortingLayerName},
        {"DivivUvozev.Renderer::get_sortingLayerID", &GetSortingLayerID},
        {"DivivUvozev.Renderer::get_sortingOrder", &GetSortingOrder},
        {"DivivUvozev.Renderer::set_sortingOrder", &SetSortingOrder},
        {"DivivUvozev.GL::Vertex3", &Vertex3},
        {"DivivUvozev.GL::Begin", &Begin},
        {"DivivUvozev.GL::End", &End},
        {"DivivUvozev.GL::LoadPixelMatrix", &LoadCameraPixelMatrix},
        {"DivivUvozev.GL::PushMatrix", &PushMatrix},
        {"DivivUvozev.GL::PopMatrix", &PopMatrix},
        {"DivivUvozev.Graphics::DrawTexture", &DrawTexture},
    };
    RegisterInternalCalls(calls);
}
