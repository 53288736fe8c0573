#pragma once
// One game at a time on a player's folder: two games saving the same
// profile would each write over what the other kept. The lock is the file
// tessark.lock in the folder, held with flock() for the object's life; the
// system lets go of it when the game ends, however it ends, so a crash
// never leaves the folder locked. The file holds the holder's process id
// for whoever looks; nothing reads it.

#include <string>

class InstanceLock {
public:
    static constexpr const char* kFileName = "tessark.lock";

    enum class Result {
        Held,           // this game has the folder
        HeldByAnother,  // another running game has it
        Unavailable,    // no lock file can be made there; go on without one
    };

    InstanceLock() = default;
    ~InstanceLock();  // releases the lock

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the folder ("saves", "saves/", ".\\"), letting go
    // of any it held before. Never waits.
    Result acquire(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
