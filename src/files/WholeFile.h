#pragma once
// A plain file read whole into memory, up to a limit. What a screen file or
// the player's folder names may be a device, a pipe or gigabytes long: such
// a name is refused here instead of hanging or filling the game.

#include <cstddef>
#include <string>

class WholeFile {
public:
    enum class Result { Read, Missing, NotAFile, TooLarge, Failed };

    // `bytes` holds the file after Read and nothing otherwise. TooLarge:
    // the file has more than `limit` bytes (it is not read past that).
    static Result read(const std::string& path, size_t limit, std::string& bytes);
};
