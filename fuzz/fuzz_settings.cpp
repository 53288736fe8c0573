// The settings file beside the game: every line applied to the settings
// the game starts with.
#include "FuzzSupport.h"

#include "files/SettingsFile.h"
#include "files/VideoSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch("tessark.ini", data, size);
    VideoSettings video;
    std::string saveGamePath;
    bool soundEffectsOn = true;
    bool musicOn = true;
    const SettingsFile::Targets targets{video, saveGamePath, soundEffectsOn, musicOn};
    SettingsFile::read(path, targets);
    // What was read is written back and read again, as a game that starts
    // and quits would.
    if (SettingsFile::write(path, targets)) {
        VideoSettings again;
        std::string againPath;
        bool againEffects = true;
        bool againMusic = true;
        SettingsFile::read(path, SettingsFile::Targets{again, againPath, againEffects, againMusic});
    }
    fuzz::quiet().forget();
    return 0;
}
