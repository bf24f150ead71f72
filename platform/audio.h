// Sounds and mixer voices. The mixer is ours (44.1 kHz stereo); without an
// audio device the game runs silent and every call still behaves.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

constexpr int SOUND_LOOP = 1;

// Ogg Vorbis from a path or an "incbin::" name; null on failure.
TSound LoadSound(const std::string& url, int flags = 0);
// A free voice, or null when the mixer has none left.
TChannel AllocChannel();
// Plays the sound from its start on the channel (a new voice when null) and
// returns the channel.
TChannel PlaySound(const TSound& sound, const TChannel& channel = nullptr);
void SetChannelVolume(const TChannel& channel, float volume);  // 1.0 = full
bool ChannelPlaying(const TChannel& channel);                   // false once ended or stopped
void StopChannel(const TChannel& channel);

// Length of a sound in sample frames at 44.1 kHz (0 for null).
long SoundLength(const TSound& sound);

}  // namespace platform
