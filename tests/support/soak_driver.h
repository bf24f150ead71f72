// The whole program on the headless backend under seeded random input: key
// presses, taps, typed letters, mouse moves and clicks, joystick moves and
// buttons, one burst of them per frame. Every way out of the program (the
// exit buttons, Escape on the main menu) ends one run, and the next run starts
// the program again, until the frame budget is spent. Shared by the soak test
// and the frame benchmark, so both see the same input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "game/TGlorboidGame.h"
#include "platform/headless.h"
#include "platform/resources.h"

class SoakDriver {
 public:
  struct Report {
    long frames = 0;
    int runs = 0;
    // Frames spent with each screen id on top of the stack.
    std::map<int, long> onTop;
    // The slowest frame with each screen id on top: milliseconds of this
    // thread's processor time (the frame's work), and of wall time (which
    // also holds the waits for the disk, and the machine's other loads).
    std::map<int, double> slowestMs;
    std::map<int, double> slowestWallMs;
    // The slowest frame of all but the loading screen's: when and where.
    long slowestFrame = 0;
    int slowestTop = -1;
  };

  // Called after every frame with the number of frames so far.
  std::function<void(long)> afterFrame;

  explicit SoakDriver(uint32_t seed) : rng_(seed) {}

  // Runs the program again and again until `frames` frames were presented
  // (or `seconds` of wall time passed, when seconds > 0).
  Report Run(long frames, double seconds = 0) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Report report;
    auto last = Clock::now();
    double lastCpu = CpuMs();
    bool stop = false;
    while (!stop) {
      auto game = TGlorboidGame::Create();
      if (game == nullptr) break;
      ++report.runs;
      last = Clock::now();
      lastCpu = CpuMs();
      platform::headless::SetFlipHook([&](int) {
        const auto now = Clock::now();
        const double wall = std::chrono::duration<double, std::milli>(now - last).count();
        const double ms = CpuMs() - lastCpu;
        const int top = game->states.empty() || game->states.back() == nullptr ? -1 : game->states.back()->id;
        ++report.frames;
        ++report.onTop[top];
        double& slowest = report.slowestMs[top];
        if (ms > slowest) slowest = ms;
        double& slowestWall = report.slowestWallMs[top];
        if (wall > slowestWall) slowestWall = wall;
        if (top != TGlorboidGame::STATE_SPLASH &&
            (report.slowestTop < 0 || ms > report.slowestMs[report.slowestTop])) {
          report.slowestTop = top;
          report.slowestFrame = report.frames;
        }
        // The test backend logs every drawing-state call until asked to
        // forget; a run this long would otherwise measure that log.
        platform::headless::ClearStateCalls();
        if (afterFrame) afterFrame(report.frames);
        const bool spent = seconds > 0 ? std::chrono::duration<double>(now - start).count() >= seconds
                                       : report.frames >= frames;
        if (spent) {
          stop = true;
          platform::headless::RequestClose();
        } else {
          Input();
        }
        last = Clock::now();
        lastCpu = CpuMs();
      });
      game->Init();
      platform::headless::SetFlipHook(nullptr);
    }
    ReleaseAll();
    return report;
  }

  static double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }

  // Resident memory of this process in bytes.
  static long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
  }

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // One frame's worth of input.
  void Input() {
    // Keys the screens answer: arrows, Enter, the fire key, space, backspace,
    // letters and digits; Escape seldom, since on the main menu it quits.
    static const int keys[] = {37, 38, 39, 40, 13, 90, 32, 8, 65, 66, 49, 50, 16, 17, 87, 83};
    const int k = keys[Roll(static_cast<int>(std::size(keys)))];
    switch (Roll(9)) {
      case 0:
        platform::headless::KeyTap(k);
        break;
      case 1:
        if (held_.insert(k).second) platform::headless::KeyPress(k);
        break;
      case 2:
        if (!held_.empty()) {
          auto it = held_.begin();
          std::advance(it, Roll(static_cast<int>(held_.size())));
          platform::headless::KeyRelease(*it);
          held_.erase(it);
        }
        break;
      case 3:
        platform::headless::TypeChar(Roll(3) == 0 ? '0' + Roll(10) : 'a' + Roll(26));
        break;
      case 4:
        platform::headless::MouseMove(Roll(800), Roll(600));
        break;
      case 5:
        // Clicks where the pointer is, mostly with the left button: most
        // of the screens' buttons are reached this way.
        platform::headless::MouseMove(Roll(800), Roll(600));
        if (Roll(3) == 0) platform::headless::MouseClick(Roll(6) == 0 ? 2 : 1);
        break;
      case 6:
        if (Roll(3) == 0) {
          platform::headless::SetJoystick(Roll(4) != 0, static_cast<float>(Roll(3) - 1),
                                          static_cast<float>(Roll(3) - 1), static_cast<uint32_t>(Roll(4)));
        }
        break;
      case 7:
        if (Roll(60) == 0) platform::headless::KeyTap(27);
        break;
      default:
        break;
    }
  }

  void ReleaseAll() {
    for (int k : held_) platform::headless::KeyRelease(k);
    held_.clear();
    platform::headless::SetJoystick(false, 0, 0, 0);
  }

  std::mt19937 rng_;
  std::set<int> held_;
};
