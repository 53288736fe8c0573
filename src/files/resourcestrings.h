#pragma once
// The string table: every text the game shows, loaded once at start-up from
// the string file and fetched by numeric id. Screen description files name
// their texts by key instead; resourcestrings_keyId turns a key into an id.
//
// The string file is a run of records with no header:
//   4 bytes  id, unsigned, most significant byte first
//   4 bytes  text length n, unsigned, most significant byte first
//   n bytes  the text, no terminator
// StringFileWriter produces it, resourcestrings_init reads it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// The id whose text says that a key was not found.
constexpr uint32_t RESOURCESTRINGS_MISSING_KEY_ID = 400;

// The longest text resourcestrings_get hands out; longer ones are cut.
constexpr std::size_t RESOURCESTRINGS_MAX_TEXT = 255;

// Replaces the table with the records of the file. False (and an empty
// table) for a null path or a file that cannot be opened or read. A record
// whose header or text runs past the end of the file ends the walk; the
// records before it are kept. A later record with an id seen before wins.
bool resourcestrings_init(const char* path);

// Frees every text and empties the table.
void resourcestrings_destroy();

// The text of id, at most RESOURCESTRINGS_MAX_TEXT bytes; empty when the
// table has no such id.
std::string resourcestrings_get(uint32_t id);

// How many ids the table holds.
std::size_t resourcestrings_count();

// The string id of a text key from a screen description file, or
// RESOURCESTRINGS_MISSING_KEY_ID for a name that is not a key. Keys are
// compared exactly (case matters).
uint32_t resourcestrings_keyId(const std::string& name);

// The whole key table, built on first use.
const std::map<std::string, uint32_t>& resourcestrings_textKeys();
