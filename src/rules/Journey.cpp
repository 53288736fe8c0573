/*
 * Turns a Journey level number into the file names of its layout and backdrop. Two parallel tables
 * hold the names, and the lookups reach them through hold(), which brings the number into range
 * before it is used as an index. The lookups drop hold()'s `substituted` flag, so a caller that
 * wants to warn about a replaced level calls hold() itself.
 */
#include "rules/Journey.h"

#include <algorithm>

namespace {

// A name may stand at two levels: "pattern.layout" is at 6 (stage 1, level 1) and at 18 (stage 3,
// level 3), so a file name does not identify a level. A row left short would still compile and
// leave null pointers at the table's end.
const char* const kLayoutFiles[Journey::kLevels] = {
    // stage 0
    "clubs.layout", "the_door.layout", "labyrinth.layout", "chains.layout", "garden.layout",
    // stage 1
    "helios.layout", "pattern.layout", "km.layout", "glade.layout", "explosion.layout",
    // stage 2
    "squaring.layout", "altar.layout", "castle.layout", "columns.layout", "pillars.layout",
    // stage 3
    "totem.layout", "time_tunnel.layout", "star.layout", "pattern.layout", "squaring.layout",
    // stage 4
    "mesh.layout", "dragon.layout", "X_shaped.layout", "flowers.layout", "explosion.layout",
    // stage 5
    "shield.layout", "eye.layout", "tomb.layout", "squares.layout", "well.layout",
    // stage 6
    "alien.layout", "4_winds.layout", "temple.layout", "maya.layout", "galaxy.layout",
    // stage 7
    "grid.layout", "bug.layout", "inner_circle.layout", "stairs.layout", "bat.layout",
    // stage 8
    "chip.layout", "penta.layout", "spider.layout", "moth.layout", "stadion.layout",
    // stage 9
    "aztec.layout", "arena.layout", "checkered.layout", "eagle.layout", "Vi.layout",
    // stage 10
    "balance.layout", "bat.layout", "arrow.layout", "order.layout", "future.layout",
    // stage 11
    "enterprise.layout", "swirl.layout", "order.layout", "rocket.layout", "volcano.layout",
    // stage 12
    "star_ship.layout", "butterfly.layout", "key.layout", "atlantis.layout", "pirates.layout",
};

// Repeats a name once for each level of a stage. The five copies are written out by hand and must
// agree with kLevelsPerStage, or the later stages' pictures shift against the layouts.
#define TESSARK_STAGE_BACKDROP(name) name, name, name, name, name
const char* const kBackdropFiles[Journey::kLevels] = {
    TESSARK_STAGE_BACKDROP("Backdrop_01_SummerKnot.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_02_SummerCenterPiece.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_03_SummerFairy.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_04_FallDragonKnot.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_05_FallDragonCenterPiece.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_06_FallDragonCharacter.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_07_WinterKnot.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_08_WinterMoonCenterPiece.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_09_WinterPriestestCharacter.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_10_SpringKnot.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_11_SpringSunCenterpiece.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_12_SpringHornedGodCharacter.jpg"),
    TESSARK_STAGE_BACKDROP("Backdrop_13_FinalGodess.jpg"),
};
#undef TESSARK_STAGE_BACKDROP

}  // namespace

Journey::Held Journey::hold(int index)
{
    Held held;
    held.index = std::clamp(index, 0, kLevels - 1);
    held.substituted = held.index != index;
    return held;
}

Journey::Held Journey::hold(int stage, int level)
{
    // The flag is worked out from the two inputs, not from the sum: stage 13, level -5 would add
    // up to 60, and so does the held pair (12, 0), yet both numbers were replaced.
    Held held;
    held.index = std::clamp(stage, 0, kStages - 1) * kLevelsPerStage + std::clamp(level, 0, kLevelsPerStage - 1);
    held.substituted = !validStage(stage) || !validLevel(level);
    return held;
}

const char* Journey::layoutFile(int index)
{
    return kLayoutFiles[hold(index).index];
}

const char* Journey::backdropFile(int index)
{
    return kBackdropFiles[hold(index).index];
}
