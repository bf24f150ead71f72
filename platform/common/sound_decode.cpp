#include "platform/common/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform {

struct SoundReader {
  std::shared_ptr<const SoundBytes> bytes;
  size_t offset = 0;
  OggVorbis_File file{};
  bool open = false;
  bool exhausted = false;  // ended or broke in this pass: silence until the next

  ~SoundReader() {
    if (open) ov_clear(&file);
  }

  static size_t ReadCb(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<SoundReader*>(source);
    if (size == 0) return 0;
    const size_t left = s->bytes->size - s->offset;
    const size_t n = std::min(count, left / size);
    std::memcpy(ptr, s->bytes->data + s->offset, n * size);
    s->offset += n * size;
    return n;
  }
  static int SeekCb(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<SoundReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s->offset);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s->bytes->size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes->size)) return -1;
    s->offset = static_cast<size_t>(to);
    return 0;
  }
  static long TellCb(void* source) { return static_cast<long>(static_cast<SoundReader*>(source)->offset); }

  bool Open() {
    const ov_callbacks callbacks{ReadCb, SeekCb, nullptr, TellCb};
    open = ov_open_callbacks(this, &file, nullptr, 0, callbacks) == 0;
    return open;
  }
};

Sound::~Sound() = default;
VoiceStream::VoiceStream() = default;
VoiceStream::~VoiceStream() = default;

namespace {

constexpr int CHUNK_BYTES = 16384;

// Reads up to `wanted` decoded frames as stereo into `put(frame, left, right)`
// calls, numbered from 0. Returns the frames read; `ended` is set when the
// stream ended and `broken` when it could not be read on.
template <typename Put>
long ReadFrames(SoundReader& s, long wanted, bool& ended, bool& broken, Put put) {
  char buffer[CHUNK_BYTES];
  long added = 0;
  ended = false;
  broken = false;
  while (added < wanted) {
    int section = 0;
    // Never more than asked for: what is left stays in the decoder.
    const long room = std::min<long>(CHUNK_BYTES / 4, wanted - added);
    const vorbis_info* now = ov_info(&s.file, -1);
    const int bytes = static_cast<int>(room * 2 * (now != nullptr && now->channels == 1 ? 1 : 2));
    const long got = ov_read(&s.file, buffer, bytes, 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) {
      broken = true;
      return added;
    }
    if (got == 0) {
      ended = true;
      return added;
    }
    const vorbis_info* info = ov_info(&s.file, section);
    const int channels = info != nullptr ? info->channels : 0;
    if (channels < 1 || channels > 2) {
      broken = true;
      return added;
    }
    const long frames = got / (2 * channels);
    const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
    for (long f = 0; f < frames; ++f) {
      const int16_t l = pcm[f * channels];
      put(added + f, l, channels == 2 ? pcm[f * channels + 1] : l);
    }
    added += frames;
  }
  return added;
}

// Linear interpolation from `rate` to the mixer's rate, stereo in and out.
std::vector<int16_t> Resample(const std::vector<int16_t>& in, long rate) {
  const long in_frames = static_cast<long>(in.size() / 2);
  const long out_frames =
      static_cast<long>((static_cast<long long>(in_frames) * mixer::SAMPLE_RATE + rate - 1) / rate);
  std::vector<int16_t> out(static_cast<size_t>(out_frames) * 2);
  const double step = static_cast<double>(rate) / mixer::SAMPLE_RATE;
  for (long f = 0; f < out_frames; ++f) {
    const double at = static_cast<double>(f) * step;
    const long i = static_cast<long>(at);
    const double t = at - static_cast<double>(i);
    const long j = std::min(i + 1, in_frames - 1);
    for (int c = 0; c < 2; ++c) {
      const double a = in[static_cast<size_t>(i) * 2 + c];
      const double b = in[static_cast<size_t>(j) * 2 + c];
      out[static_cast<size_t>(f) * 2 + c] = static_cast<int16_t>(a + (b - a) * t);
    }
  }
  return out;
}

// Appends up to `wanted` frames to `pcm`; false when the stream is broken.
bool Append(SoundReader& reader, long wanted, std::vector<int16_t>& pcm, bool& ended) {
  bool broken = false;
  ReadFrames(reader, wanted, ended, broken, [&](long, int16_t l, int16_t r) {
    pcm.push_back(l);
    pcm.push_back(r);
  });
  return !broken;
}

TSound Decode(std::shared_ptr<SoundBytes> bytes, bool loop) {
  auto reader = std::make_unique<SoundReader>();
  reader->bytes = bytes;
  if (!reader->Open()) return nullptr;
  const vorbis_info* info = ov_info(&reader->file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) return nullptr;
  const long rate = info->rate;
  const ogg_int64_t total = ov_pcm_total(&reader->file, -1);

  auto sound = std::make_shared<Sound>();
  sound->loop = loop;
  std::vector<int16_t> pcm;
  bool ended = false;
  if (rate != mixer::SAMPLE_RATE || total <= 0 || total <= DECODE_WHOLE_FRAMES) {
    if (total > 0) pcm.reserve(static_cast<size_t>(total) * 2);
    if (!Append(*reader, total > 0 ? static_cast<long>(total) : 0x7fffffffL, pcm, ended)) return nullptr;
    if (rate != mixer::SAMPLE_RATE && !pcm.empty()) pcm = Resample(pcm, rate);
  } else {
    // Long, at the mixer's rate: the head now, the rest as its voices play.
    pcm.reserve(static_cast<size_t>(HEAD_FRAMES) * 2);
    if (!Append(*reader, HEAD_FRAMES, pcm, ended)) return nullptr;
    if (!ended) {
      sound->frames = static_cast<long>(total);
      sound->decoded = static_cast<long>(pcm.size() / 2);
      sound->samples = std::move(pcm);
      sound->stream = std::move(bytes);
      return sound;
    }
    // Shorter than it announced: what there is, whole.
  }
  sound->frames = static_cast<long>(pcm.size() / 2);
  sound->decoded = sound->frames;
  sound->samples = std::move(pcm);
  if (sound->frames == 0) return nullptr;
  return sound;
}

// Puts the reader at position `at` of the pass; false when it cannot be.
bool Place(VoiceStream& vs, long at) {
  SoundReader& r = *vs.reader;
  r.exhausted = !r.open || ov_pcm_seek(&r.file, at) != 0;
  return !r.exhausted;
}

}  // namespace

TSound DecodeOgg(std::vector<uint8_t> bytes, bool loop) {
  auto owned = std::make_shared<SoundBytes>();
  owned->owned = std::move(bytes);
  owned->data = owned->owned.data();
  owned->size = owned->owned.size();
  return Decode(std::move(owned), loop);
}

TSound DecodeOgg(const uint8_t* data, size_t size, bool loop) {
  auto block = std::make_shared<SoundBytes>();
  block->data = data;
  block->size = size;
  return Decode(std::move(block), loop);
}

std::shared_ptr<VoiceStream> NewVoiceStream(const TSound& sound) {
  if (!sound || !sound->stream) return nullptr;
  auto vs = std::make_shared<VoiceStream>();
  vs->sound = sound;
  // A one-shot never needs room for more than what follows its head.
  const long rest = sound->loop ? sound->frames : sound->frames - sound->decoded;
  vs->capacity = std::max(1L, std::min(RING_FRAMES, rest));
  vs->ring = std::make_unique_for_overwrite<int16_t[]>(static_cast<size_t>(vs->capacity) * 2);
  vs->ready_from = vs->ready_to = sound->decoded;
  return vs;
}

void Refill(VoiceStream& vs, long ahead) {
  const Sound& sound = *vs.sound;
  const int64_t length = sound.frames;
  const int64_t end = sound.loop ? INT64_MAX : length;  // absolute
  int64_t played, ready_to;
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    played = vs.played;
    ready_to = vs.ready_to;
  }
  if (ready_to >= end || (ready_to - played >= ahead && ready_to > played)) return;
  // Fallen behind: what the voice has passed is gone, go on from where it is.
  const bool jump = ready_to < played;
  const int64_t from = jump ? played : ready_to;
  // Never past one ring ahead of the position read above: the mixer has
  // moved past every slot written here, so it cannot be reading one.
  const int64_t to = std::min(played + vs.capacity, end);
  if (from >= to) return;

  if (!vs.reader) {
    vs.reader = std::make_unique<SoundReader>();
    vs.reader->bytes = sound.stream;
    vs.reader->Open();
    vs.next = -1;
  }
  int64_t at = from;
  while (at < to) {
    const long pos = static_cast<long>(at % length);
    if (vs.next != at) Place(vs, pos);
    const long n = static_cast<long>(std::min<int64_t>(to - at, length - pos));
    long got = 0;
    if (!vs.reader->exhausted) {
      bool ended = false, broken = false;
      got = ReadFrames(*vs.reader, n, ended, broken, [&](long f, int16_t l, int16_t r) {
        int16_t* slot = vs.ring.get() + static_cast<size_t>((at + f) % vs.capacity) * 2;
        slot[0] = l;
        slot[1] = r;
      });
      if (ended || broken) vs.reader->exhausted = true;
    }
    for (long f = got; f < n; ++f) {
      int16_t* slot = vs.ring.get() + static_cast<size_t>((at + f) % vs.capacity) * 2;
      slot[0] = slot[1] = 0;
    }
    at += n;
    // At the end of a pass the reader goes back to the start (placed above).
    vs.next = at % length == 0 ? -1 : at;
  }
  std::lock_guard<std::mutex> lock(mixer::Mutex());
  if (jump) vs.ready_from = from;
  vs.ready_to = at;
  vs.ready_from = std::max(vs.ready_from, vs.ready_to - vs.capacity);
}

}  // namespace platform
