#pragma once
// Every sound the game plays, by file name, with the recipe that makes it.

#include "Dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace audiogen {

struct Recipe {
    std::string file;  // under the data folder's Audio/ folder
    bool music = false;
    double seconds = 0.0;  // the length it comes out at (for ordering the work)
    std::function<Track()> make;
};

// The twelve pieces of the playlist, in playlist order.
std::vector<Recipe> musicRecipes();
// The tunes the music is made from, as text: each phrase's chords (root
// degrees) and notes (degree:length in eighths; ' a cut, ~ a roll).
std::string tuneSheet();
// The eleven sound effects.
std::vector<Recipe> effectRecipes();

}  // namespace audiogen
