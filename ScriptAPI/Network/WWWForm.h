#pragma once
// DivivUvozev.WWWForm: named text fields and files rendered as a POST body,
// url-encoded while the form holds only text fields and multipart/form-data
// once a file was added. The 40-byte boundary is drawn from the engine's
// random generator when the form is made.
#include <cstdint>
#include <vector>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Network/Encoding.h"

namespace DivivUvozev
{
class WWWForm final : public System::Object
{
public:
    using Bytes = System::ArrayOf<uint8_t>;

    void AddField(System::String* fieldName, System::String* value);
    void AddField(System::String* fieldName, System::String* value, const System::Text::Encoding* e);
    void AddBinaryData(System::String* fieldName, const Bytes& contents, System::String* fileName);
    void AddBinaryData(System::String* fieldName, const Bytes& contents, System::String* fileName,
                       System::String* mimeType);

    // The value of the single request header "Content-Type".
    Ref<System::String> contentType() const;
    // The body, built anew on every read.
    Bytes data() const;

    const Bytes& boundary() const { return m_Boundary; }
    bool containsFiles() const { return m_ContainsFiles; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WWWForm>& b);

private:
    void Construct();
    Bytes UrlEncodedBody() const;
    Bytes MultipartBody() const;

    std::vector<Bytes> m_FormData;
    std::vector<Ref<System::String>> m_FieldNames;
    std::vector<Ref<System::String>> m_FileNames;
    std::vector<Ref<System::String>> m_Types;
    Bytes m_Boundary;
    bool m_ContainsFiles = false;
};
} // namespace DivivUvozev
