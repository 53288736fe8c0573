/*
 * Carries one write through open(), stream() and commit(). file_ is non-null only while the
 * temporary file is open, which is how abandon() and the destructor know whether there is anything
 * to remove.
 */
#include "Util/AtomicFile.h"

#include "Util/Platform.h"

#include <cstdio>
#include <unistd.h>

AtomicFile::AtomicFile(const std::string& path)
    : path_(Platform::nativePath(path)), tempPath_(path_ + ".new")
{
}

AtomicFile::~AtomicFile()
{
    abandon();
}

bool AtomicFile::open(const char* mode)
{
    abandon();
    file_ = Platform::openFile(tempPath_, mode);
    return file_ != nullptr;
}

bool AtomicFile::commit()
{
    if (file_ == nullptr)
        return false;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    ok = ok && fsync(fileno(file_)) == 0;
    // fclose() stands on the left so the stream is closed even after a failed flush or sync.
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok)
        ok = std::rename(tempPath_.c_str(), path_.c_str()) == 0;
    if (!ok)
        std::remove(tempPath_.c_str());
    return ok;
}

void AtomicFile::abandon()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
        std::remove(tempPath_.c_str());
    }
}
