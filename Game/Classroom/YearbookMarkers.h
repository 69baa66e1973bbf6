/*
 * Six empty component classes register with the script runtime through one shared template and
 * differ only in their type and registered name. A new marker needs a class with its own
 * DescribeScriptClass that calls the template.
 */
#pragma once
// The yearbook's marker behaviours: they do nothing of their own; scene
// objects carry them so that other code finds those objects by type.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

// The name is passed as text beside the type, and nothing checks that the two agree.
template <class Marker>
void DescribeYearbookMarker(ScriptRuntime::ClassBuilder<Marker>& b, const char* name)
{
    // The builder's type depends on Marker, so the word template is needed for Base to be parsed
    // as a template call.
    b.Name("", name).template Base<DivivUvozev::MonoBehaviour>();
}

class MapYearBookButton : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapYearBookButton>& b) { DescribeYearbookMarker(b, "MapYearBookButton"); }
};

class ToStudentsButton : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToStudentsButton>& b) { DescribeYearbookMarker(b, "ToStudentsButton"); }
};

class ToTeachersButton : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToTeachersButton>& b) { DescribeYearbookMarker(b, "ToTeachersButton"); }
};

class YearBookLevelText : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookLevelText>& b) { DescribeYearbookMarker(b, "YearBookLevelText"); }
};

class YearBookXButton : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookXButton>& b) { DescribeYearbookMarker(b, "YearBookXButton"); }
};

// Spelled with a small b, unlike the YearBook markers above; the registered text follows the same
// spelling.
class YearbookTeacher : public DivivUvozev::MonoBehaviour
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YearbookTeacher>& b) { DescribeYearbookMarker(b, "YearbookTeacher"); }
};
