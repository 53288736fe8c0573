#pragma once
// Writes a file so that a crash, a full disk or a failed write never
// destroys the previous copy: the new text goes to a temporary file in the
// same folder, which replaces the old file only once it is complete, and
// the folder is synced after the rename so that a power cut leaves the old
// file or the new one, never an empty one.
//
// Each writer has a temporary file of its own (its name holds the process
// id), so two games saving the same file at once leave one of the two
// copies whole, never a mix. A path that is a symbolic link is written
// through: the file at the end of the links gets the new text and the link
// stays a link.

#include <cstdio>
#include <string>

class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();  // abandons the temporary file unless commit() succeeded

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the temporary file; "mode" is "w" or "wb".
    bool open(const char* mode);
    FILE* stream() const { return file_; }
    // Writes the bytes to the temporary file; false on failure, its cause
    // kept for error().
    bool write(const std::string& bytes);

    // Flushes, syncs and closes the temporary file, then renames it over
    // the real one. False (and the old file untouched) on any failure.
    bool commit();
    void abandon();

    // The errno of the first failure since open(); 0 when nothing failed,
    // or when what failed set none (a write made straight to stream()).
    int error() const { return error_; }
    // That failure in plain words for the player (FileSystem::failureText).
    std::string failureText() const;

    // Removes the temporary files that writers killed mid-write left in the
    // folder ("<name>.<pid>-<n>.new"). Only for a folder no other writer
    // uses at the time (the game holds its lock). Gives how many went.
    static int removeLeftovers(const std::string& folder);

    // Known after open(): the file the text replaces (the path, or the file
    // its links end at) and the temporary file beside it.
    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return tempPath_; }

private:
    void _fail();

    std::string path_;
    std::string target_;
    std::string tempPath_;
    FILE* file_ = nullptr;
    int error_ = 0;
};
