// PNG bytes to a pixel map, shared by the image loaders and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

// The largest side a decoded or created pixel map may have; bigger ones are
// refused rather than allocated.
constexpr int MAX_PIXMAP_SIDE = 16384;

// Null when the bytes are not a PNG libpng can read or the picture is too big.
TPixmap DecodePng(const uint8_t* data, size_t size);

// The bytes of an "incbin::" name where they lie in the program; false for
// any other name.
bool EmbeddedBlock(const std::string& url, const uint8_t*& data, size_t& size);

// Decoding ahead (DecodeImagesAhead). Off until a backend turns it on; the
// headless backend leaves it off, so tests decode at LoadImage unless they
// turn it on themselves. Turning it off forgets what was queued and waits for
// a decode in progress.
void SetDecodeAheadThread(bool on);
// The pixels decoded ahead for `url` (null when its bytes did not decode),
// waiting for a decode in progress; false when `url` was not queued or its
// decode had not started, so the caller decodes it itself. The name leaves
// the list either way.
bool TakeDecodedAhead(const std::string& url, TPixmap& pixmap);

// What the decoder holds now: names not started, being decoded, decoded and
// waiting to be taken.
struct AheadCounts {
  int queued = 0;
  int decoding = 0;
  int decoded = 0;
};
AheadCounts DecodeAheadCounts();

}  // namespace platform
