#pragma once
// The game's sound. For now it holds the two switches that the settings
// file keeps; playing music and sounds comes with the media layer.

class AudioManager {
public:
    static AudioManager& instance();

    bool soundEffectsOn = true;  // settings key AudioFX
    bool musicOn = true;         // settings key MusicLooping

private:
    AudioManager() = default;
};
