/*
 * Turns a request into a line of text by visiting whichever kind it holds, so that tests can
 * compare plain strings instead of request objects. RecordingTarget passes what it is sent through
 * here and keeps only the text, in the order of arrival. Where figures are written they follow the
 * name after a blank, so a pair at 1,2 and 3,4 reads "PairTaken 1,2 3,4". Tests match these
 * strings exactly, so a change of wording here reaches their expectations too.
 */
#include "RecordingTarget.h"

#include <string>
#include <type_traits>

std::string describe(const Request& request)
{
    // The return type is spelled out because std::visit needs the same type from the lambda for
    // each kind, while some branches return a literal and others a std::string.
    return std::visit(
        [](const auto& r) -> std::string {
            using namespace request;
            using T = std::decay_t<decltype(r)>;
            // The branches not taken are discarded at compile time, which is why r.screen may be
            // named here although other kinds need have no such member.
            if constexpr (std::is_same_v<T, ShowScreen>)
                return "ShowScreen " + std::to_string(r.screen);
            else if constexpr (std::is_same_v<T, StartPlay>)
                return "StartPlay";
            else if constexpr (std::is_same_v<T, CloseScreenIfOpen>)
                return "CloseScreenIfOpen";
            else if constexpr (std::is_same_v<T, MainMenu>)
                return "MainMenu";
            else if constexpr (std::is_same_v<T, LayoutSelect>)
                return "LayoutSelect";
            else if constexpr (std::is_same_v<T, NextLevel>)
                return "NextLevel";
            else if constexpr (std::is_same_v<T, ResetJourney>)
                return "ResetJourney";
            else if constexpr (std::is_same_v<T, About>)
                return "About";
            else if constexpr (std::is_same_v<T, RestartLevel>)
                return "RestartLevel";
            else if constexpr (std::is_same_v<T, ShowHighScores>)
                return "ShowHighScores " + std::to_string(int(r.from));
            else if constexpr (std::is_same_v<T, LeaveHighScores>)
                return "LeaveHighScores";
            else if constexpr (std::is_same_v<T, ToggleFullScreen>)
                return "ToggleFullScreen";
            else if constexpr (std::is_same_v<T, ChangeDepth>)
                return "ChangeDepth " + std::to_string(r.step);
            else if constexpr (std::is_same_v<T, ToggleShadows>)
                return "ToggleShadows";
            else if constexpr (std::is_same_v<T, StepEffectsVolume>)
                return "StepEffectsVolume";
            else if constexpr (std::is_same_v<T, StepMusicVolume>)
                return "StepMusicVolume";
            else if constexpr (std::is_same_v<T, StepTileLook>)
                return "StepTileLook";
            else if constexpr (std::is_same_v<T, PairTaken>)
                return "PairTaken " + std::to_string(r.first.x) + "," + std::to_string(r.first.y) + " " +
                       std::to_string(r.second.x) + "," + std::to_string(r.second.y);
            else if constexpr (std::is_same_v<T, BoardCleared>)
                return "BoardCleared";
            else if constexpr (std::is_same_v<T, NoMovesLeft>)
                return "NoMovesLeft";
            else if constexpr (std::is_same_v<T, AwardWallpaper>)
                return "AwardWallpaper " + std::to_string(r.stage);
            else if constexpr (std::is_same_v<T, FrameNow>)
                return "FrameNow";
            else {
                // The condition depends on T, so it is checked only for a kind that matched no
                // branch above. A new kind added to Request stops the build here until it gets its
                // text.
                static_assert(std::is_same_v<T, Quit>, "a request without its description");
                return "Quit";
            }
        },
        request);
}
