#pragma once
// What the fuzz targets share: a scratch folder for the readers that take a
// path (one per process, emptied at exit), and the game's messages kept off
// standard output yet still formatted, so that every argument a message
// names is read as the game would read it.

#include "files/Diagnostics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ftw.h>
#include <unistd.h>

namespace fuzz {

inline std::string& scratchFolderPath()
{
    static std::string path;
    return path;
}

inline void removeScratchFolder()
{
    const std::string& path = scratchFolderPath();
    if (path.empty())
        return;
    nftw(path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 8,
         FTW_DEPTH | FTW_PHYS);
}

// A folder of this process's own, in memory when /dev/shm is there.
inline const std::string& scratchFolder()
{
    std::string& path = scratchFolderPath();
    if (path.empty()) {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(base) + "/tessark-fuzz-XXXXXX";
            if (mkdtemp(&pattern[0]) != nullptr) {
                path = pattern;
                break;
            }
        }
        if (path.empty()) {
            std::fprintf(stderr, "fuzz: no scratch folder could be made\n");
            std::abort();
        }
        std::atexit(removeScratchFolder);
    }
    return path;
}

// Writes bytes to `name` in the scratch folder, replacing what a run before
// left there, and returns its path.
inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratchFolder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

inline std::string writeScratch(const std::string& name, const std::string& bytes)
{
    return writeScratch(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Keeps what the game says from standard output. Call forget() after each
// input so that the kept text does not grow from run to run.
class QuietMessages {
public:
    void forget() { capture_.take(); }

private:
    Diagnostics::Capture capture_;
};

inline QuietMessages& quiet()
{
    static QuietMessages messages;
    return messages;
}

// Stops a target when something the reader promises does not hold.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
