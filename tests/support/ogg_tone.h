// Ogg Vorbis made in memory, and what vorbisfile decodes from it.
#pragma once

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

// An Ogg Vorbis sine tone, encoded with libvorbisenc.
inline std::vector<uint8_t> EncodeTone(int channels, long rate, long frames, float amplitude = 0.5f, double hz = 440) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // The encoder is set to variable bitrate at quality 0.3. A failure is reported to the test, but
  // encoding carries on.
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  auto put = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comm, code;
  // The three Vorbis header packets are flushed onto pages of their own before any audio packet,
  // because a decoder reads them first.
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) put(og);

  long done = 0;
  bool eos = false;
  while (!eos) {
    // Audio is fed in passes of up to 1024 frames. For 2500 frames that is 1024, 1024, 452, then
    // 0. Writing 0 tells the encoder the input has ended, so it emits the last page with the
    // end-of-stream flag, which stops the loop.
    const long n = std::min(1024L, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(done + i) / static_cast<double>(rate);
        for (int c = 0; c < channels; ++c) {
          // Channel c plays hz times (c + 1). A stereo tone at 440 Hz therefore has 880 Hz on its
          // right channel.
          buf[c][i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * (c + 1) * t));
        }
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          put(og);
          if (ogg_page_eos(&og) != 0) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// The tone decoded straight through by vorbisfile, as interleaved stereo (a
// mono tone's one channel on both sides), on past gaps in the data: what the
// mixer must play.
inline std::vector<int16_t> DecodeWhole(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> out;
  // The bytes are read in place through a read-only memory stream. The const_cast only satisfies
  // fmemopen's signature.
  FILE* f = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
  if (f == nullptr) return out;
  OggVorbis_File vf;
  // When ov_open fails, the stream is still this function's to close. After it succeeds, ov_clear
  // closes it.
  if (ov_open(f, &vf, nullptr, 0) != 0) {
    std::fclose(f);
    return out;
  }
  const int channels = ov_info(&vf, -1)->channels;
  char buf[4096];
  int section = 0;
  long got;
  // The request is little-endian, 16-bit, signed samples. ov_read returns the number of bytes
  // written, 0 at the end of the stream, or a negative error code.
  while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) != 0) {
    if (got == OV_HOLE) continue;  // decoding goes on after a gap in the data
    if (got < 0) break;
    const auto* p = reinterpret_cast<const int16_t*>(buf);
    // The bytes hold got / 2 interleaved samples, and i steps one whole frame at a time. Taking
    // the first and last channel gives mono its one sample twice and gives stereo left then right.
    for (long i = 0; i < got / 2; i += channels) {
      out.push_back(p[i]);
      out.push_back(p[i + channels - 1]);
    }
  }
  ov_clear(&vf);
  return out;
}
