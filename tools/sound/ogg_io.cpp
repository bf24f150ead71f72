/*
 * Encodes an Audio buffer to Ogg Vorbis bytes in memory, decodes such bytes back through
 * DecodeOggMemory, and writes bytes to a file. EncodeVorbis feeds samples to the libvorbis
 * analysis state in chunks of 4096 frames. After each chunk, Drain moves the finished blocks
 * through the bit-rate manager into packets and then pages. AppendPage copies each page, header
 * then body, onto the output. The three header packets are flushed before any audio, and a final
 * flush emits the last partial page.
 */
#include "ogg_io.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ogg_memory.h"

namespace sfx {

namespace {

void AppendPage(const ogg_page& page, std::vector<uint8_t>* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the bit-rate manager into pages.
void Drain(vorbis_dsp_state* vd, vorbis_block* vb, ogg_stream_state* os, std::vector<uint8_t>* out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(vd, vb) == 1) {
    vorbis_analysis(vb, nullptr);
    vorbis_bitrate_addblock(vb);
    while (vorbis_bitrate_flushpacket(vd, &packet)) {
      ogg_stream_packetin(os, &packet);
      while (ogg_stream_pageout(os, &page)) AppendPage(page, out);
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeVorbis(const Audio& audio, float quality, int serial) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // When libvorbis rejects the channel count or quality, the info is released and an empty vector
  // is returned, which the caller treats as a failed encode.
  if (vorbis_encode_init_vbr(&vi, audio.Channels(), RATE, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "glorboidz sfxgen");
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  // The headers stand on pages of their own, as players expect.
  while (ogg_stream_flush(&os, &page)) AppendPage(page, &out);

  const size_t chunk = 4096;
  for (size_t at = 0; at < audio.Frames(); at += chunk) {
    size_t n = std::min(chunk, audio.Frames() - at);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    // The analysis buffer is planar like Audio, one float array per channel, so each channel's
    // slice is copied as one block.
    for (int c = 0; c < audio.Channels(); ++c) std::memcpy(buf[c], audio.ch[c].data() + at, n * sizeof(float));
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    Drain(&vd, &vb, &os, &out);
  }
  // Writing zero frames tells libvorbis the input has ended, so the last Drain gets the final
  // blocks and the end-of-stream packet.
  vorbis_analysis_wrote(&vd, 0);
  Drain(&vd, &vb, &os, &out);
  while (ogg_stream_flush(&os, &page)) AppendPage(page, &out);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

bool DecodeVorbis(const std::vector<uint8_t>& file, Audio* audio, int* rate, std::string* error) {
  return DecodeOggMemory(file.data(), file.size(), &audio->ch, rate, error);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close is checked as well, since buffered bytes reach the file only when it is closed;
  // either failure gives false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace sfx
