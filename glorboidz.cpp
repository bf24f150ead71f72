// Start-up: registers the embedded files and runs the application.
#include "platform/platform.h"

int main() {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::Graphics(800, 600, 32, 60);
  platform::AutoMidHandle(true);
  platform::HideMouse();
  while (!platform::AppTerminate() && !platform::KeyHit(27)) {
    platform::Cls();
    platform::Flip(-1);
  }
  platform::EndGraphics();
  return 0;
}
