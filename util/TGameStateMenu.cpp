/*
 * Runs a menu frame by frame. Update reads the mouse and logical buttons into keystate, lets the
 * mouse highlight or activate items, moves the highlight with up and down, and returns an
 * activated item's value as the event. Render draws the items, the side pointers and the mouse
 * cursor.
 */
#include "util/TGameStateMenu.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "util/TColor.h"

void TGameStateMenu::Init() {
  TGameState::Init();
  platform::HideMouse();
}

void TGameStateMenu::InitialiseGameStateMenu(int id, std::shared_ptr<TInput> c,
                                             std::shared_ptr<TPlayArea> pa,
                                             std::shared_ptr<TResources> r,
                                             std::shared_ptr<TSoundManager> sm) {
  // r is passed as a copy, not moved, because it still loads the pointer and cursor images below.
  InitialiseGameState(static_cast<uint8_t>(id), std::move(c), std::move(pa), r, std::move(sm));
  // Menus act on fresh presses only.
  controls->setRepeat(0);
  pointer = r->GetImage("incbin::images/pointer.png");
  cursor = r->GetImage("incbin::images/cursor.png");
}

void TGameStateMenu::AddMenuItem(std::shared_ptr<TMenuItem> m) { options.push_back(std::move(m)); }

int TGameStateMenu::Update() {
  // Kept so that the select sound plays only when the highlight changed this frame.
  const int last = highlighted;

  // Reading the press counts clears them, so a click reaches one Update only.
  keystate[KEYSTATE_MOUSE_1] = static_cast<uint8_t>(platform::MouseHit(1));
  keystate[KEYSTATE_MOUSE_2] = static_cast<uint8_t>(platform::MouseHit(2));
  keystate[KEYSTATE_UP] = static_cast<uint8_t>(controls->isUp());
  keystate[KEYSTATE_DOWN] = static_cast<uint8_t>(controls->isDown());
  keystate[KEYSTATE_LEFT] = static_cast<uint8_t>(controls->isLeft());
  keystate[KEYSTATE_RIGHT] = static_cast<uint8_t>(controls->isRight());
  keystate[KEYSTATE_ENTER] = static_cast<uint8_t>(controls->isButtonA());

  const int mx = platform::MouseX();
  const int my = platform::MouseY();
  const int count = static_cast<int>(options.size());
  // Every hovered item takes the highlight, so the last one wins; the first item that reports a
  // press ends the frame at once and the keys are skipped.
  for (int i = 0; i < count; ++i) {
    const int m = options[i]->MouseOver(mx, my, keystate);
    if (m == TMenuItem::MOUSE_OVER) {
      highlighted = i;
    } else if (m == TMenuItem::MOUSE_DOWN) {
      soundmanager->PlayMenuClick();
      // Masked to 8 bits so that the value fits the uint8_t event codes.
      return options[i]->value & 0xFF;
    }
  }

  // An empty menu has nothing to move to, update or activate.
  if (count == 0) return EVENT_OK;

  if (ignorekeys == 0) {
    if (keystate[KEYSTATE_UP] != 0) {
      // Wraps at both ends: with 3 items, up from 0 goes to 2 and down from 2 goes to 0.
      highlighted = highlighted > 0 ? highlighted - 1 : count - 1;
    } else if (keystate[KEYSTATE_DOWN] != 0) {
      highlighted = highlighted < count - 1 ? highlighted + 1 : 0;
    }
  }

  for (int i = 0; i < count; ++i) options[i]->setSelected(i == highlighted ? 1 : 0);

  // A screen may have set highlighted itself; never index outside the list.
  const bool valid = highlighted >= 0 && highlighted < count;
  if (valid) options[highlighted]->Update(keystate);

  if (ignorekeys == 0 && valid && keystate[KEYSTATE_ENTER] != 0) {
    soundmanager->PlayMenuClick();
    return options[highlighted]->value & 0xFF;
  }

  // Reached only when nothing was activated, so an activation plays the click alone.
  if (highlighted != last) soundmanager->PlayMenuSelect();
  return EVENT_OK;
}

void TGameStateMenu::Render() {
  for (const auto& item : options) item->Render();

  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, TColor::Create(255, 255, 255), 0.0f, 1.0f,
                        1.0f);

  const int count = static_cast<int>(options.size());
  if (count > 0 && highlighted >= 0 && highlighted < count) {
    const auto& item = options[highlighted];
    const float w = static_cast<float>(item->getWidth());
    const float py = item->y;
    // Half the pointer image's width; the two pointers sit that far beyond each edge of the item,
    // which is centred on the screen: cx 400, w 100 and pw 8 give 342 and 458.
    const float pw = static_cast<float>(platform::ImageWidth(pointer) / 2);
    const float cx = static_cast<float>(screen->CentreX);
    platform::DrawImage(pointer, cx - w / 2.0f - pw, py);
    platform::DrawImage(pointer, cx + w / 2.0f + pw, py);
  }

  // The cursor image is drawn offset from the mouse position by half its width and half its
  // height.
  const int mx = platform::MouseX() + platform::ImageWidth(cursor) / 2;
  const int my = platform::MouseY() + platform::ImageHeight(cursor) / 2;
  platform::DrawImage(cursor, static_cast<float>(mx), static_cast<float>(my));
}
