#pragma once
// The Journey's fixed tables: 13 stages of 5 levels, each level with its
// layout file (in the data directory's "Layouts" folder) and the backdrop
// picture of its stage (in the bags' "Backgrounds" folder). Both tables are
// indexed by stage x 5 + level.
//
// Stages and levels reach here from the profile, so every lookup takes
// any number: one out of range is pulled to the nearest good one and never
// indexes a table. hold() says when that happened, for the caller to warn.

#include <cstdint>

class Journey {
public:
    static constexpr int kStages = 13;
    static constexpr int kLevelsPerStage = 5;
    static constexpr int kLevels = kStages * kLevelsPerStage;  // 65

    // The level used for one asked for: the same one when it is in the
    // journey, else the nearest good one, and then `substituted` is set.
    struct Held {
        int index = 0;  // 0 to 64
        bool substituted = false;
        int stage() const { return index / kLevelsPerStage; }
        int level() const { return index % kLevelsPerStage; }
    };
    // Level `index`, held to 0..64.
    static Held hold(int index);
    // stage x 5 + level, with the stage held to 0..12 and the level to 0..4
    // each on its own (stage 2, level 7 is stage 2's last level, not a level
    // of stage 3).
    static Held hold(int stage, int level);
    static int index(int stage, int level) { return hold(stage, level).index; }

    // File name of the layout of level `index` (0 to 64), e.g. "clubs.layout".
    static const char* layoutFile(int index);
    // File name of the backdrop of level `index` (0 to 64); the five levels
    // of a stage share one.
    static const char* backdropFile(int index);

    // The string-table number of the display name of level `index`'s
    // layout ("Helios"), held to 0..64: kFirstLayoutName + index.
    static constexpr uint32_t kFirstLayoutName = 600;
    static uint32_t layoutNameText(int index) { return kFirstLayoutName + uint32_t(hold(index).index); }

    static bool validStage(int stage) { return stage >= 0 && stage < kStages; }
    static bool validLevel(int level) { return level >= 0 && level < kLevelsPerStage; }
};
