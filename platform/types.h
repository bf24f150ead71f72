// Handles shared by every service of the runtime layer. Objects are shared by
// reference and live as long as anything holds them, so every handle is a
// shared_ptr; a null handle is the runtime's "Null".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct Pixmap;     // RGBA pixels on the CPU side
struct Image;      // a drawable picture (pixels plus a texture once drawn)
struct ImageFont;  // a rasterised font
struct Sound;      // decoded samples plus a loop flag
struct Channel;    // one mixer voice
struct Stream;     // a byte stream: file, embedded block or socket
struct Socket;     // a TCP socket

using TPixmap = std::shared_ptr<Pixmap>;
using TImage = std::shared_ptr<Image>;
using TImageFont = std::shared_ptr<ImageFont>;
using TSound = std::shared_ptr<Sound>;
using TChannel = std::shared_ptr<Channel>;
using TStream = std::shared_ptr<Stream>;
using TSocket = std::shared_ptr<Socket>;

}  // namespace platform
