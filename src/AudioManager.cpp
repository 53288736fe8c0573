/*
 * Builds the one AudioManager on the first call to instance().
 */
#include "AudioManager.h"

AudioManager& AudioManager::instance()
{
    static AudioManager manager;
    return manager;
}
