#pragma once
// Bag entries for SDL's own readers: an SDL_RWops over the bag an entry
// lies in, and the choice of a picture decoder for an entry.
//
// The stream reads the bag's one shared file through the bag itself, from
// wherever the entry's lookup left it, so the data is read as it is needed
// and never copied whole into memory. Its positions are the bag file's own.

#include "files/DataAccessor.h"
#include "platform/Graphics.h"

class BagStream {
public:
    using Decoder = SDL_Surface* (*)(SDL_RWops*);

    // A stream over the entry's bag, at the position its lookup left (the
    // entry's first byte); null without a bag. Closing it leaves the bag
    // open.
    static SDL_RWops* open(const DataAccessor& accessor);

    // The decoder for the entry's stored extension whose content test
    // accepts the data; null (with the message) when there is none. Leaves
    // the bag at the entry's first byte.
    static Decoder chooseDecoder(const DataAccessor& accessor);

    // Runs a decoder chosen above on the entry's data, from the entry's
    // first byte; null, with SDL's error set, when no picture comes of it.
    static SDL_Surface* decode(Decoder decoder, const DataAccessor& accessor);
};
