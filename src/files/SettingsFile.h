#pragma once
// The settings file beside the game ("[ScreenResX]\t = 1024" and so on) and
// the command line that overrides it.

#include <string>

class VideoSettings;

class SettingsFile {
public:
    // Everything the file sets, wherever it lives in the game.
    struct Targets {
        VideoSettings& video;
        std::string& saveGamePath;
        bool& soundEffectsOn;
        bool& musicOn;
    };

    // "C:\Games\Tessark.exe" gives "Tessark.ini", "./tessark" "tessark.ini".
    static std::string fileNameFor(const std::string& programPath);

    // Applies the file line by line; a missing file keeps the defaults.
    static void read(const std::string& path, const Targets& targets);

    // Applies the options from the last towards the first. Prints the usage
    // line and returns false on an argument it does not know; the caller
    // then ends the program with status 1.
    static bool applyCommandLine(VideoSettings& video, int argc, const char* const* argv);

    // Writes every key in its fixed order and layout. The previous file
    // stays in place unless the new one was written completely; `whyNot`,
    // when given, then says why in plain words for the player.
    static bool write(const std::string& path, const Targets& targets, std::string* whyNot = nullptr);

private:
    static void _applyLine(const std::string& line, const Targets& targets);
};
