// PNG bytes to a pixel map, shared by the image loaders and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace platform {

// The largest side a decoded or created pixel map may have; bigger ones are
// refused rather than allocated.
constexpr int MAX_PIXMAP_SIDE = 16384;

// Null when the bytes are not a PNG libpng can read or the picture is too big.
TPixmap DecodePng(const uint8_t* data, size_t size);

}  // namespace platform
