#pragma once

namespace sky {

// ALSA writes its own error lines to stderr when it finds no sound card (eight of them for a
// missing default device). SDL reports the failure anyway, so the program silences ALSA's
// handler before SDL's audio starts. Does nothing where ALSA is not installed. Idempotent.
void SilenceAlsaErrors();

}  // namespace sky
