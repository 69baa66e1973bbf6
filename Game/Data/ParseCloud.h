#pragma once
// A stand-in for the cloud client's function call. Every call is recorded
// (function name and parameters as JSON) and completes on a pool thread:
// with the "result" text that the server at serverAddress answers to the
// parameters posted as a JSON object to serverAddress + the function's name,
// or, with no address set, with the answer a test scripted for the
// function. A server error, a refused connection, an answer without a text
// "result" (a text "error" names the cloud error) or an unscripted function
// fail the task.
#include <optional>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Task.h"

namespace Parse
{
class ParseCloud final : public System::Object
{
public:
    using Parameters = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::Object>>;
    using TextTask = System::Threading::Tasks::Task<Ref<System::String>>;

    // setting: the cloud functions' base address ("http://127.0.0.1:port/");
    // empty: the scripted answers.
    static inline std::string serverAddress;

    static Ref<TextTask> CallFunctionAsync(Ref<System::String> name, Ref<Parameters> parameters);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseCloud>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class Call;
};
} // namespace Parse

// What tests script and read back.
namespace ParseCloudStandIn
{
struct Answer
{
    std::string text;
    std::optional<std::string> error;  // the cloud error's text; set: the call fails
};
struct Call
{
    std::string name;
    std::string parameters;  // JSON object
};
// The answer to every later call of this function.
void ScriptAnswer(const std::string& functionName, Answer answer);
std::vector<Call> Calls();
// Nothing scripted or recorded, no server address.
void Reset();
} // namespace ParseCloudStandIn
