// One SDL audio device, 44.1 kHz stereo, pulling from the shared mixer. The
// device is opened on a thread of its own: without a sound card SDL's probe
// of the drivers can take a tenth of a second, and the first frame does not
// wait for it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// Where the device is. While it is opening the voices wait (they neither
// advance nor sound), so a sound played in the first frames is heard from its
// start once the device runs, as when the device opened before it; if no
// device opens they move on in silence from then on.
enum State { CLOSED, OPENING, OPEN, SILENT };
std::atomic<int> g_state{CLOSED};
AudioOpenHook g_open_hook = nullptr;
// Written by the opening thread, read once it was joined.
SDL_AudioDeviceID g_device = 0;
bool g_subsystem = false;
uint64_t g_silent_since = 0;  // performance counter at the last silent advance

// Keeps the rings of the streamed voices filled a second ahead of them, on a
// thread of its own, so that the audio callback only mixes what is ready.
class Decoder {
 public:
  ~Decoder() { Stop(); }
  void Start() {
    if (thread_.joinable()) return;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  void Stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      lock.unlock();
      mixer::DecodeStreams(mixer::SAMPLE_RATE);
      lock.lock();
      // A refill decodes about half a second: waking every 20 ms keeps far
      // ahead of the device.
      wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
    }
  }
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
};
Decoder g_decoder;

// The opening thread, one of SDL's own, so that SDL frees what it keeps for
// the thread (its error text) when it ends. A program that ends without
// closing the display waits for it rather than leaving it running.
struct Opener {
  SDL_Thread* thread = nullptr;
  void Join() {
    if (thread != nullptr) SDL_WaitThread(thread, nullptr);
    thread = nullptr;
  }
  ~Opener() { Join(); }
};
Opener g_opener;

// Runs on SDL's audio thread; the mixer takes its own lock.
void Callback(void* /*user*/, Uint8* stream, int len) {
  mixer::MixS16(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t) * mixer::CHANNELS));
}

// On the opening thread. The game's thread makes no other SDL subsystem
// start or stop meanwhile: CloseAudio, and with it EndGraphics and the next
// Graphics, first waits for this to end.
void OpenDevice() {
  if (g_open_hook != nullptr) g_open_hook();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {  // no audio at all: silence
    g_state = SILENT;
    return;
  }
  g_subsystem = true;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = mixer::SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = mixer::CHANNELS;
  want.samples = 1024;  // about 23 ms
  want.callback = Callback;
  // No changes allowed: SDL converts to whatever the device really takes.
  SDL_AudioSpec have;
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_subsystem = false;
    g_state = SILENT;
    return;
  }
  g_decoder.Start();
  SDL_PauseAudioDevice(g_device, 0);
  g_state = OPEN;
}

int OpenOnThread(void* /*unused*/) {
  OpenDevice();
  return 0;
}

void FinishOpening() { g_opener.Join(); }

}  // namespace

void SetAudioOpenHook(AudioOpenHook hook) { g_open_hook = hook; }

void OpenAudio() {
  g_silent_since = 0;
  if (g_state != CLOSED) return;
  g_state = OPENING;
  g_opener.thread = SDL_CreateThread(OpenOnThread, "audio-open", nullptr);
  if (g_opener.thread == nullptr) OpenDevice();  // no thread to spare: here, then
}

void CloseAudio() {
  FinishOpening();
  if (g_device != 0) {
    SDL_CloseAudioDevice(g_device);  // waits for a running callback
    g_device = 0;
  }
  g_decoder.Stop();
  // The driver is shut down so that the next OpenAudio picks one afresh.
  if (g_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_subsystem = false;
  g_state = CLOSED;
}

bool AudioOpen() {
  FinishOpening();
  return g_device != 0;
}

void AdvanceSilently() {
  if (g_state != SILENT) return;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (g_silent_since != 0) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t frames = (now - g_silent_since) * static_cast<uint64_t>(mixer::SAMPLE_RATE) / freq;
    if (frames > static_cast<uint64_t>(mixer::SAMPLE_RATE)) frames = mixer::SAMPLE_RATE;  // a stall
    if (frames == 0) return;  // keep counting from the same point
    mixer::Advance(static_cast<long>(frames));
    // Step by whole frames so that no time is lost to rounding.
    g_silent_since += frames * freq / static_cast<uint64_t>(mixer::SAMPLE_RATE);
    if (now - g_silent_since > freq) g_silent_since = now;
    return;
  }
  g_silent_since = now;
}

}  // namespace platform::sdl
