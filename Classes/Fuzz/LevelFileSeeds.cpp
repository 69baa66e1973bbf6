// Seeds the level-file fuzzer with the built bundle's level files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// Copies each entry whose name starts with "level" into the corpus folder, replacing files of the
// same name. One successful copy is enough for exit code 0; wrong usage gives 2.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS\n", argv[0]);
        return 2;
    }
    const char* given = std::getenv("RUVOV_FUZZ_BUNDLE");
    const fs::path data = fs::path(given ? given : RUVOV_DEFAULT_BUNDLE) / "Data";
    int copied = 0;
    std::error_code error;
    // A folder that cannot be opened yields an empty iteration, so it ends in the "no level files"
    // message.
    for (const fs::directory_entry& entry : fs::directory_iterator(data, error))
        if (entry.path().filename().string().rfind("level", 0) == 0)
        {
            fs::copy_file(entry.path(), fs::path(argv[1]) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, error);
            copied += error ? 0 : 1;
        }
    if (copied == 0)
    {
        std::fprintf(stderr, "no level files in %s: build the bundle first\n", data.c_str());
        return 1;
    }
    return 0;
}
