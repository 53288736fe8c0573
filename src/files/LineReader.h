#pragma once
// Reads text files the way the game always has: a line at a time through a
// 512-byte window, so a longer line arrives as several pieces of at most 511
// bytes. The pieces live in a std::string; nothing can overflow.

#include <cstdio>
#include <string>

class LineReader {
public:
    static constexpr size_t kWindow = 512;

    // Reads the next piece, ending after a line feed or after 511 bytes.
    // The line feed, when read, is kept. False at end of file with nothing read.
    static bool readPiece(FILE* file, std::string& piece);

    // Drops a trailing line feed and any carriage return before it, so a
    // file written on a system with CR LF line ends reads the same.
    static void stripLineEnd(std::string& text);
};
