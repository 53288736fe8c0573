#include "files/WholeFile.h"

#include "files/FileSystem.h"

#include <cstdio>

WholeFile::Result WholeFile::read(const std::string& path, size_t limit, std::string& bytes)
{
    bytes.clear();
    // Opening a pipe for reading would wait for a writer: only a plain
    // file is opened at all.
    if (!FileSystem::isFile(path))
        return FileSystem::exists(path) ? Result::NotAFile : Result::Missing;
    FILE* file = FileSystem::openFile(path, "rb");
    if (file == nullptr)
        return Result::Failed;
    char block[65536];
    size_t got = 0;
    while (bytes.size() <= limit && (got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    Result result = Result::Read;
    if (failed)
        result = Result::Failed;
    else if (bytes.size() > limit)
        result = Result::TooLarge;
    if (result != Result::Read)
        bytes.clear();
    return result;
}
