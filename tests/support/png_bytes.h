// PNG files made in memory.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

// A PNG of the given 0xAARRGGBB pixels, written by libpng.
inline std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint32_t>& argb) {
  // Each 0xAARRGGBB word is split into R, G, B, A bytes in memory order, as PNG_FORMAT_RGBA
  // expects; for example 0x80FF0000 becomes FF 00 00 80.
  std::vector<uint8_t> rgba;
  for (uint32_t p : argb) {
    rgba.push_back(static_cast<uint8_t>(p >> 16));
    rgba.push_back(static_cast<uint8_t>(p >> 8));
    rgba.push_back(static_cast<uint8_t>(p));
    rgba.push_back(static_cast<uint8_t>(p >> 24));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer, libpng only reports the encoded size in `size`; the second call fills a
  // buffer of that size, and the resize trims it to what was really written. A row stride of 0
  // means tightly packed rows.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}
