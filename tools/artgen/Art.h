#pragma once
// The generator's jobs and the collection of what they make.

#include "Canvas.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace art {

// Tile geometry: every tile picture is kTileWidth x kTileHeight; its face is
// the upper-right (width - 6) x (height - 6) and the 6-pixel thickness shows
// along the left and bottom sides.
constexpr int kTileWidth = 64;
// Faces of a tile set: 42 for 144 tiles, and one spare pair's face (42) for
// the layouts of 145 or 146.
constexpr int kTilePictures = 43;
constexpr int kTileHeight = 75;
constexpr int kTileEdge = 6;
constexpr int kFaceWidth = kTileWidth - kTileEdge;
constexpr int kFaceHeight = kTileHeight - kTileEdge;
// Hover and selection frames are squares as wide as the taller tile side.
constexpr int kOverlaySize = kTileHeight;

// Shape kinds: 0 plain, 1 spiral (round), 2 green, 3 orange, 4 red and
// 5 blue cross.
int shapeKindOfPicture(int picture);

// Where the drop shadow of each shape kind is drawn relative to the tile's
// right edge and top (the board's fixed offsets).
struct ShadowOffset {
    int dx, dy;
};
ShadowOffset shadowOffset(int kind);

// Which bag a file goes into.
enum class Bag { Data, Expansion, Loose };

class Output {
public:
    // `name` is the path inside the bag, with "/" separators, e.g.
    // "Tiles/Gold/Tile_Gold_00.png".
    void add(Bag bag, const std::string& name, std::string bytes);
    // Keeps a picture for the previews.
    void keep(const std::string& name, const Picture& picture);
    Picture kept(const std::string& name) const;
    bool hasKept(const std::string& name) const;

    struct File {
        Bag bag;
        std::string name;
        std::string bytes;
    };
    std::vector<File> files() const;

private:
    mutable std::mutex mutex_;
    std::vector<File> files_;
    std::map<std::string, Picture> kept_;
};

using Job = std::function<void(Output&)>;

// Each part of the art adds its jobs; jobs run in any order on any thread.
void addTileJobs(std::vector<Job>& jobs);
void addInterfaceJobs(std::vector<Job>& jobs);
void addBackdropJobs(std::vector<Job>& jobs);

// Stage backdrops, in journey order.
struct Stage {
    const char* file;  // name under Backgrounds/
    const char* title;
};
extern const Stage kStages[13];

// Previews written for people, from what the jobs kept.
bool writeContactSheet(const Output& output, const std::string& path, std::string& error);
bool writeMockups(const Output& output, const std::string& folder, std::string& error);

// The desktop's icons of the game, one PNG with transparent corners per
// size the icon themes ask for, as FOLDER/NxN.png.
bool writeDesktopIcons(const std::string& folder, std::string& error);

// Encodes and adds a picture as PNG (keeping it for the previews).
void addPng(Output& out, Bag bag, const std::string& name, const Picture& picture);
void addJpeg(Output& out, Bag bag, const std::string& name, const Picture& picture, int quality = 92);

}  // namespace art
