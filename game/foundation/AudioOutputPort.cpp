/*
 * Holds the one sound output in use; Current falls back to a recording SoundOutput when none is
 * installed, and Install replaces it.
 */
#include "game/foundation/AudioOutputPort.h"

namespace {
std::shared_ptr<SoundOutput>& Installed() {
  static std::shared_ptr<SoundOutput> output;
  return output;
}
}  // namespace

SoundOutput& SoundOutput::Current() {
  if (!Installed()) Installed() = std::make_shared<SoundOutput>();
  return *Installed();
}

void SoundOutput::Install(std::shared_ptr<SoundOutput> output) {
  Installed() = std::move(output);
}
