// Start-up: registers the embedded files, makes the application object (the
// display and the services) and runs it until the program ends.
#include "game/TGlorboidGame.h"
#include "platform/graphics.h"
#include "platform/resources.h"

int main() {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  // The runtime layer brings its services up with the display, in Create.
  auto game = TGlorboidGame::Create();
  if (game == nullptr) return 1;
  game->Init();
  platform::EndGraphics();
  return game->status;
}
