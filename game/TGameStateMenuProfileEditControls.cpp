/*
 * Builds the controls screen: five key readers, one per game key and each starting at the
 * profile's stored key, followed by save and back. The getters read the readers at indices 0 to 4
 * through Key, and UniqueKeys compares them in pairs. SetPause freezes the screen and switches key
 * repeat. When the screen is not paused, Update first checks whether the highlighted reader is
 * waiting for a key, and only then lets the base menu run.
 */
#include "game/TGameStateMenuProfileEditControls.h"

#include "game/MenuCommon.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "util/TMenuItemButton.h"
#include "util/TMenuItemKeyReader.h"

namespace {

// The readers occupy options 0 to 4, ahead of the save and back buttons; Key and the loops in
// UniqueKeys and Update rely on that.
constexpr int kReaders = 5;

}  // namespace

std::shared_ptr<TGameStateMenuProfileEditControls> TGameStateMenuProfileEditControls::Create(
    uint8_t id, std::shared_ptr<TInput> c, std::shared_ptr<TPlayArea> pa,
    std::shared_ptr<TResources> r, std::shared_ptr<TProfile> p, std::shared_ptr<TSoundManager> sm) {
  auto s = std::make_shared<TGameStateMenuProfileEditControls>();
  // c is passed as a copy rather than moved, because every reader added below takes it too.
  s->InitialiseGameStateMenu(id, c, std::move(pa), r, std::move(sm));
  s->Profile = std::move(p);
  s->stars = CreateMenuStarField(*r, s->screen);
  const uint16_t w = s->screen->UpperX;
  // The pointers sit in the gaps beside each full-width row.
  const auto edge = static_cast<uint16_t>(platform::ImageWidth(s->pointer));
  struct Row {
    const char* image;
    float y;
    uint8_t value;
    int key;
  };
  const TProfile& pr = *s->Profile;
  for (const Row& k :
       {Row{"incbin::images/menu_forward.png", 40, EVENT_OPTION_1, pr.getKeyThrust()},
        Row{"incbin::images/menu_reverse.png", 120, EVENT_OPTION_2, pr.getKeyBrake()},
        Row{"incbin::images/menu_rotateleft.png", 200, EVENT_OPTION_3, pr.getKeyLeft()},
        Row{"incbin::images/menu_rotateright.png", 280, EVENT_OPTION_4, pr.getKeyRight()},
        Row{"incbin::images/menu_fire.png", 360, EVENT_OPTION_5, pr.getKeyFire()}}) {
    // The stored key, an int, is narrowed to uint16_t for the reader.
    s->AddMenuItem(TMenuItemKeyReader::CreateCentered(r->GetImage(k.image), k.y, k.value, w, edge,
                                                      0.5f, static_cast<uint16_t>(k.key), c));
  }
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_save.png"), 460,
                                                 EVENT_DONE, w));
  s->AddMenuItem(TMenuItemButton::CreateCentered(r->GetImage("incbin::images/menu_back.png"), 540,
                                                 EVENT_BACK, w));
  return s;
}

void TGameStateMenuProfileEditControls::SetPause(uint8_t p) {
  // Key repeat is on only when p is 0, so pausing turns it off and unpausing turns it back on.
  controls->setRepeat(p == 0 ? 1 : 0);
  paused = p;
  platform::FlushKeys();
}

uint16_t TGameStateMenuProfileEditControls::Key(int i) const {
  return std::static_pointer_cast<TMenuItemKeyReader>(options[i])->key;
}

uint16_t TGameStateMenuProfileEditControls::getForwardThrust() const { return Key(0); }
uint16_t TGameStateMenuProfileEditControls::getReverseThrust() const { return Key(1); }
uint16_t TGameStateMenuProfileEditControls::getRotateLeft() const { return Key(2); }
uint16_t TGameStateMenuProfileEditControls::getRotateRight() const { return Key(3); }
uint16_t TGameStateMenuProfileEditControls::getFire() const { return Key(4); }

uint8_t TGameStateMenuProfileEditControls::UniqueKeys() const {
  for (int i = 0; i < kReaders; ++i) {
    for (int j = 0; j < kReaders; ++j) {
      // The loop returns 0 at the first repeated key. For keys 30, 31, 32, 30, 33 it stops at i 0,
      // j 3.
      if (i != j && Key(i) == Key(j)) return 0;
    }
  }
  return 1;
}

int TGameStateMenuProfileEditControls::Update() {
  if (paused != 0) return EVENT_OK;
  stars->Update();
  // While the highlighted reader waits for a key, up, down and Enter are its
  // own; a reader that lost the highlight (the mouse moved on) stops waiting.
  // The selected flags are those the menu set in the previous frame.
  ignorekeys = 0;
  for (int i = 0; i < kReaders; ++i) {
    auto reader = std::static_pointer_cast<TMenuItemKeyReader>(options[i]);
    if (reader->selected != 0) {
      if (reader->read != 0) ignorekeys = 1;
    } else {
      // A reader that was waiting when the mouse moved to another item has read cleared here, so
      // it stops taking keys.
      reader->read = 0;
    }
  }
  return TGameStateMenu::Update();
}

void TGameStateMenuProfileEditControls::Render() {
  stars->Render();
  TGameStateMenu::Render();
}
