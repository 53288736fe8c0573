#include "files/InstanceLock.h"

#include "files/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::Result InstanceLock::acquire(const std::string& folder)
{
    release();
    const std::string path = FileSystem::fileIn(folder, kFileName);
    // Not through a link: the pid written below would otherwise land in
    // whatever file the link names.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        // A file system without locks is no reason to stop the game.
        return error == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
    }
    fd_ = fd;
    // Only for a person looking; a failure here changes nothing.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) == 0) {
        const ssize_t written = pwrite(fd_, pid.data(), pid.size(), 0);
        static_cast<void>(written);
    }
    return Result::Held;
}

void InstanceLock::release()
{
    if (fd_ < 0)
        return;
    // Closing lets go of the lock; the file stays for the next game.
    close(fd_);
    fd_ = -1;
}
