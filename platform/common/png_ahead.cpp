// Embedded pictures decoded ahead of their LoadImage on a worker thread, so a
// loading frame only turns ready pixels into a texture. PNG decoding is pure
// CPU work with a decoder of its own per picture; the worker never touches the
// renderer, so the display may close and open again while it decodes.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/common/backend.h"
#include "platform/common/png_decode.h"
#include "platform/graphics.h"

namespace platform {

namespace {

// Decoded pictures waiting to be taken, the one being decoded included. Two
// keep the worker a frame ahead of a loader that takes one a frame, while at
// most two pixel maps wait beside the one being uploaded.
constexpr int kWaitingMaps = 2;

struct Job {
  std::string url;
  const uint8_t* data = nullptr;
  size_t size = 0;
  enum State { QUEUED, DECODING, DONE } state = QUEUED;
  bool dropped = false;  // forgotten (a new list, or turned off) while it decoded
  TPixmap pixmap;
};

class Decoder {
 public:
  ~Decoder() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      Drop();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  // Off also waits for a decode in progress: the bytes it reads may belong
  // to whoever turns it off.
  void SetThreaded(bool on) {
    std::unique_lock<std::mutex> lock(mutex_);
    threaded_ = on;
    if (on) return;
    Drop();
    done_.wait(lock, [&] { return !busy_; });
  }

  void Queue(const std::vector<std::string>& urls) {
    std::unique_lock<std::mutex> lock(mutex_);
    Drop();
    if (!threaded_) return;
    for (const std::string& url : urls) {
      auto job = std::make_shared<Job>();
      if (!EmbeddedBlock(url, job->data, job->size)) continue;
      job->url = url;
      jobs_.push_back(std::move(job));
    }
    if (jobs_.empty()) return;
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    lock.unlock();
    wake_.notify_all();
  }

  // The pixels decoded ahead for `url` (null when the bytes do not decode);
  // false when it was not queued or not started yet, so the caller decodes it
  // itself. Either way the name leaves the list; the others stay.
  bool Take(const std::string& url, TPixmap& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& job) { return job->url == url; });
    if (it == jobs_.end()) return false;
    std::shared_ptr<Job> job = *it;
    jobs_.erase(it);
    const bool ready = job->state != Job::QUEUED;
    if (ready) {
      done_.wait(lock, [&] { return job->state == Job::DONE; });
      out = std::move(job->pixmap);
    }
    lock.unlock();
    wake_.notify_all();  // room for the next decode
    return ready;
  }

  AheadCounts Counts() {
    std::lock_guard<std::mutex> lock(mutex_);
    AheadCounts counts;
    for (const auto& job : jobs_) {
      if (job->state == Job::QUEUED) ++counts.queued;
      if (job->state == Job::DECODING) ++counts.decoding;
      if (job->state == Job::DONE) ++counts.decoded;
    }
    return counts;
  }

 private:
  // Forgets every job; one still decoding finishes unseen. Called locked.
  void Drop() {
    for (const auto& job : jobs_) job->dropped = true;
    jobs_.clear();
  }

  std::shared_ptr<Job> Next() {
    int waiting = 0;
    std::shared_ptr<Job> next;
    for (const auto& job : jobs_) {
      if (job->state == Job::QUEUED) {
        if (!next) next = job;
      } else {
        ++waiting;
      }
    }
    return waiting < kWaitingMaps ? next : nullptr;
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      std::shared_ptr<Job> job;
      wake_.wait(lock, [&] { return stop_ || (job = Next()) != nullptr; });
      if (stop_) return;
      job->state = Job::DECODING;
      busy_ = true;
      lock.unlock();
      TPixmap pixmap = DecodePng(job->data, job->size);
      lock.lock();
      busy_ = false;
      job->state = Job::DONE;
      // A dropped job's pixels go with the last reference to it.
      if (!job->dropped) job->pixmap = std::move(pixmap);
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or room for one, or stop
  std::condition_variable done_;  // a taker: a decode finished
  std::deque<std::shared_ptr<Job>> jobs_;
  bool threaded_ = false;
  bool busy_ = false;  // the worker is decoding
  bool stop_ = false;
  std::thread worker_;
};

// Made on first use and destroyed at exit, which joins the worker.
Decoder& TheDecoder() {
  static Decoder decoder;
  return decoder;
}

}  // namespace

void DecodeImagesAhead(const std::vector<std::string>& urls) { TheDecoder().Queue(urls); }

void SetDecodeAheadThread(bool on) { TheDecoder().SetThreaded(on); }

bool TakeDecodedAhead(const std::string& url, TPixmap& pixmap) { return TheDecoder().Take(url, pixmap); }

AheadCounts DecodeAheadCounts() { return TheDecoder().Counts(); }

}  // namespace platform
