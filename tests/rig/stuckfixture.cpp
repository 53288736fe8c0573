// Writes the saved board the rig's stuck test continues: six tiles whose
// fate is known. Four of one kind, two of them one on the other at the
// left of the top row, the other two to their right; a pair of a second
// and a pair of a third kind in the rows below. Taking the two loose tiles
// of the first kind together leaves the stacked two to each other: the
// board can no longer be cleared.
//   stuckfixture SAVED-BOARD SCORE BONUS STAGE LEVEL STAGES-WON RESERVED DIFFICULTY HINTS RESHUFFLES
#include "files/BoardFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 11) {
        std::fprintf(stderr, "usage: stuckfixture SAVED-BOARD and the journey's nine fields\n");
        return 2;
    }
    SavedBoard saved;
    int32_t* fields[] = {&saved.journey.score,      &saved.journey.bonus,  &saved.journey.stage,
                         &saved.journey.level,      &saved.journey.stagesWon, &saved.journey.reserved,
                         &saved.journey.difficulty, &saved.journey.hints,  &saved.journey.reshuffles};
    for (int i = 0; i < 9; ++i)
        *fields[i] = int32_t(std::strtol(argv[2 + i], nullptr, 10));
    saved.level.hints = saved.journey.hints;
    saved.level.reshuffles = saved.journey.reshuffles;
    struct Brick {
        int row, col, layer;
        int32_t picture;
    };
    const Brick bricks[] = {
        {4, 12, 0, 8},  {4, 12, 1, 8}, {4, 18, 0, 8}, {4, 22, 0, 8},
        {8, 12, 0, 9},  {8, 16, 0, 9},
        {12, 12, 0, 10}, {12, 16, 0, 10},
    };
    for (const Brick& b : bricks)
        saved.play.tiles.push_back(BrickGrid::SavedTile{BrickPos{uint8_t(b.layer), uint8_t(b.row), uint8_t(b.col)},
                                                        Face{b.picture, BrickGrid::matchNumberOf(b.picture)}, false});
    std::string whyNot;
    if (!BoardFile::write(argv[1], saved, &whyNot)) {
        std::fprintf(stderr, "stuckfixture: %s\n", whyNot.c_str());
        return 1;
    }
    return 0;
}
