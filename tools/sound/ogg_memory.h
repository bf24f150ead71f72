// Reading an Ogg Vorbis file that is already in memory through vorbisfile's
// callbacks. Header-only, so the checks that decode the generated sounds can
// read them exactly as the generator does.
#pragma once

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace sfx {

struct OggMemory {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

inline size_t OggMemoryRead(void* dst, size_t size, size_t count, void* src) {
  auto* m = static_cast<OggMemory*>(src);
  size_t n = std::min(size * count, m->size - m->pos);
  if (n) std::memcpy(dst, m->data + m->pos, n);
  m->pos += n;
  return size ? n / size : 0;
}

inline int OggMemorySeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<OggMemory*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                 : static_cast<ogg_int64_t>(m->size);
  ogg_int64_t p = base + offset;
  if (p < 0 || p > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(p);
  return 0;
}

inline long OggMemoryTell(void* src) { return static_cast<long>(static_cast<OggMemory*>(src)->pos); }

// Opens the bytes behind m, which must outlive vf.
inline int OpenOggMemory(OggMemory* m, OggVorbis_File* vf) {
  return ov_open_callbacks(m, vf, nullptr, 0, ov_callbacks{OggMemoryRead, OggMemorySeek, nullptr, OggMemoryTell});
}

// Decodes the whole stream into one sample vector per channel; false (with a
// reason) when it is not Ogg Vorbis or breaks off.
inline bool DecodeOggMemory(const uint8_t* data, size_t size, std::vector<std::vector<float>>* channels, int* rate,
                            std::string* error) {
  OggMemory mem{data, size, 0};
  OggVorbis_File vf;
  if (OpenOggMemory(&mem, &vf) != 0) {
    *error = "not an Ogg Vorbis stream";
    return false;
  }
  vorbis_info* vi = ov_info(&vf, -1);
  *rate = static_cast<int>(vi->rate);
  channels->assign(vi->channels, {});
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      *error = "damaged stream";
      ov_clear(&vf);
      return false;
    }
    for (size_t c = 0; c < channels->size(); ++c) (*channels)[c].insert((*channels)[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  return true;
}

}  // namespace sfx
