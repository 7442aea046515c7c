/*
 * Finds the World's SoundSwitch service, installing a default one when missing.
 */
#include "platform/audio/sound_switch.h"

#include <memory>

#include "platform/core/world.h"

SoundSwitch& soundSwitchOf(World& w) {
    if (auto* s = w.service<SoundSwitch>()) return *s;
    return w.setService(std::make_unique<SoundSwitch>());
}
