#include "files/AtomicFile.h"

#include "files/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel gives up on a chain of links longer than this too.
constexpr int kMostLinks = 40;
// Names tried for the temporary file before giving up; another is needed
// only when one is left from a killed process that had the same id.
constexpr int kMostTemporaryNames = 100;

// The folder part of a path, with its separator: "a/b/c" gives "a/b/",
// "c" gives "".
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The text of a symbolic link; false when the path is not one.
bool readLink(const std::string& path, std::string& text)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return false;
    // Some links report no size; the buffer grows until the text fits.
    std::string buffer(info.st_size > 0 ? size_t(info.st_size) + 1 : 256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), &buffer[0], buffer.size());
        if (length < 0)
            return false;
        if (size_t(length) < buffer.size()) {
            text.assign(buffer, 0, size_t(length));
            return !text.empty();
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The file a path ends at after following its links, whether or not that
// file exists yet (a dangling link names the file to make). False, with
// errno ELOOP, for a chain that does not end.
bool followLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::string link;
        if (!readLink(target, link))
            return true;
        target = link[0] == '/' ? link : folderOf(target) + link;
    }
    errno = ELOOP;
    return false;
}

// After a rename the folder's entry is only safe on the disk once the
// folder itself is synced. A folder that cannot be synced (some file
// systems refuse) still holds the new file, so this is done as well as the
// system allows and never fails the write.
void syncFolder(const std::string& file)
{
    const std::string folder = folderOf(file);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(FileSystem::nativePath(path)) {}

AtomicFile::~AtomicFile()
{
    abandon();
}

void AtomicFile::_fail()
{
    if (error_ == 0)
        error_ = errno;
}

bool AtomicFile::open(const char* mode)
{
    abandon();
    error_ = 0;
    tempPath_.clear();
    if (!followLinks(path_, target_)) {
        _fail();
        return false;
    }
    const std::string stem = target_ + "." + std::to_string(getpid()) + "-";
    int fd = -1;
    for (int n = 0; fd < 0 && n < kMostTemporaryNames; ++n) {
        tempPath_ = stem + std::to_string(n) + ".new";
        fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        _fail();
        tempPath_.clear();
        return false;
    }
    // A file the player made private stays private.
    struct stat info;
    if (stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        fchmod(fd, info.st_mode & 07777);
    file_ = fdopen(fd, mode);
    if (file_ == nullptr) {
        _fail();
        close(fd);
        std::remove(tempPath_.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::write(const std::string& bytes)
{
    if (file_ == nullptr)
        return false;
    if (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size())
        return true;
    _fail();
    return false;
}

bool AtomicFile::commit()
{
    if (file_ == nullptr)
        return false;
    bool ok = std::fflush(file_) == 0;
    if (!ok)
        _fail();
    // A write made straight to the stream that failed earlier.
    ok = ok && !std::ferror(file_);
    if (ok && fsync(fileno(file_)) != 0) {
        _fail();
        ok = false;
    }
    if (std::fclose(file_) != 0 && ok) {
        _fail();
        ok = false;
    }
    file_ = nullptr;
    if (ok && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        _fail();
        ok = false;
    }
    if (!ok) {
        std::remove(tempPath_.c_str());
        return false;
    }
    syncFolder(target_);
    return true;
}

void AtomicFile::abandon()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
        std::remove(tempPath_.c_str());
    }
}

std::string AtomicFile::failureText() const
{
    return FileSystem::failureText(error_);
}

namespace {

// "<name>.<digits>-<digits>.new", as open() names its temporary files.
bool isLeftover(const std::string& name)
{
    const std::string suffix = ".new";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string stem = name.substr(0, name.size() - suffix.size());
    const size_t dot = stem.rfind('.');
    const size_t dash = stem.rfind('-');
    if (dot == std::string::npos || dot == 0 || dash == std::string::npos || dash < dot + 2 || dash + 1 == stem.size())
        return false;
    const auto digits = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (stem[i] < '0' || stem[i] > '9')
                return false;
        return true;
    };
    return digits(dot + 1, dash) && digits(dash + 1, stem.size());
}

}  // namespace

int AtomicFile::removeLeftovers(const std::string& folder)
{
    int removed = 0;
    for (const std::string& name : FileSystem::filesIn(folder))
        if (isLeftover(name) && std::remove(FileSystem::nativePath(folder + "/" + name).c_str()) == 0)
            ++removed;
    return removed;
}
