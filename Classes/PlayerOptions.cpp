#include "Classes/PlayerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
enum class OptionKind
{
    Path,
    Count,
    Flag,
    EngineFlag,
    EngineValue,
};

struct OptionSpec
{
    const char* name;
    OptionKind kind;
    std::string PlayerOptions::*path;
    const char* valueName;
    const char* help;
    bool PlayerOptions::*flag = nullptr;
    int PlayerOptions::*count = &PlayerOptions::frames;
    int leastCount = 0;
};

const OptionSpec kOptions[] = {
    {"--data", OptionKind::Path, &PlayerOptions::dataFolder, "DIR", "boot the application bundle in DIR", nullptr},
    {"--frames", OptionKind::Count, nullptr, "N", "stop after N frames", nullptr},
    {"--write-frames", OptionKind::Path, &PlayerOptions::writeFramesFolder, "DIR", "write every frame as a PNG file in DIR", nullptr},
    {"--write-frames-every", OptionKind::Count, nullptr, "N", "write only the frames whose number is a multiple of N", nullptr,
     &PlayerOptions::writeFramesEvery, 1},
    {"--touches", OptionKind::Path, &PlayerOptions::touchesFile, "FILE", "play the recorded input (touches, sensors, keyboard) in FILE", nullptr},
    {"--log", OptionKind::Path, &PlayerOptions::logFile, "FILE", "write the log to FILE as well", nullptr},
    {"--write-audio", OptionKind::Path, &PlayerOptions::writeAudioFile, "FILE", "write what the audio mixes to FILE as 16-bit WAV", nullptr},
    {"--metal", OptionKind::Flag, nullptr, nullptr, "render with Metal (the stand-in device)", &PlayerOptions::metal},
    {"--help", OptionKind::Flag, nullptr, nullptr, "print this help and exit", &PlayerOptions::help},
    {"-batchmode", OptionKind::EngineFlag, nullptr, nullptr, nullptr, nullptr},
    {"-automated", OptionKind::EngineFlag, nullptr, nullptr, nullptr, nullptr},
    {"-fmodprofiler", OptionKind::EngineFlag, nullptr, nullptr, nullptr, nullptr},
    {"-fmoddebuglevel", OptionKind::EngineValue, nullptr, nullptr, nullptr, nullptr},
};

const OptionSpec* FindOption(const char* argument)
{
    for (const OptionSpec& entry : kOptions)
    {
        // The engine matches its own options ignoring ASCII case.
        bool engine = entry.kind == OptionKind::EngineFlag || entry.kind == OptionKind::EngineValue;
        if (engine ? strcasecmp(argument, entry.name) == 0 : std::strcmp(argument, entry.name) == 0)
            return &entry;
    }
    return nullptr;
}

bool ParseCount(const char* text, int& count)
{
    if (!*text || *text == '-' || *text == '+')
        return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end || errno == ERANGE || value > INT_MAX)
        return false;
    count = static_cast<int>(value);
    return true;
}

bool TakesValue(OptionKind kind) { return kind != OptionKind::Flag && kind != OptionKind::EngineFlag; }
} // namespace

bool ParsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        const OptionSpec* entry = FindOption(argument);
        if (!entry)
        {
            error = argument[0] == '-' ? std::string("unknown option '") + argument + "'"
                                       : std::string("unexpected argument '") + argument + "'";
            return false;
        }
        const char* value = nullptr;
        if (TakesValue(entry->kind))
        {
            if (i + 1 >= argc || !*argv[i + 1])
            {
                error = std::string("option '") + entry->name + "' needs a value";
                return false;
            }
            value = argv[++i];
        }
        switch (entry->kind)
        {
        case OptionKind::Path: options.*(entry->path) = value; break;
        case OptionKind::Count:
            if (!ParseCount(value, options.*(entry->count)) || options.*(entry->count) < entry->leastCount)
            {
                error = std::string("option '") + entry->name + "' needs a whole number of at least " +
                        std::to_string(entry->leastCount) + ", not '" + value + "'";
                return false;
            }
            break;
        case OptionKind::Flag: options.*(entry->flag) = true; break;
        case OptionKind::EngineFlag:
        case OptionKind::EngineValue: break; // read by the engine from its command line
        }
    }
    return true;
}

std::string PlayerUsage()
{
    std::string text = "usage: player [options]\n\noptions:\n";
    for (const OptionSpec& entry : kOptions)
    {
        if (!entry.help)
            continue;
        std::string left = std::string("  ") + entry.name + (entry.valueName ? std::string(" ") + entry.valueName : "");
        left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
        text += left + entry.help + "\n";
    }
    text += "\nThe engine's options -batchmode, -automated, -fmodprofiler and -fmoddebuglevel N\n"
            "are passed on to the engine.\n";
    return text;
}
