/*
 * Keeps the pop-up messages in one list, builds text and picture messages onto it, and animates
 * and draws them in order each frame. The main slot is cleared only when Update removes the main
 * message, so a new main message is accepted only after that.
 */
#include "game/TMessageSystem.h"

#include "game/TImageEffect.h"
#include "game/TWordEffect.h"

std::shared_ptr<TMessageSystem> TMessageSystem::Create() {
  auto system = std::make_shared<TMessageSystem>();
  system->messages = std::make_shared<platform::TList<TMessageEffect>>();
  return system;
}

int TMessageSystem::isActive() const { return messages->IsEmpty() ? 0 : 1; }

void TMessageSystem::AddText(const std::string& t, float nx, float ny, float rs, float re,
                             float rr, float ss, float se, float sr, int d, int c, int m) {
  Add(TWordEffect::Create(t, nx, ny, rs, re, rr, ss, se, sr, d, c), m);
}

void TMessageSystem::AddImage(const platform::TImage& i, float nx, float ny, float rs, float re,
                              float rr, float ss, float se, float sr, int d, int c, int m) {
  Add(TImageEffect::Create(i, nx, ny, rs, re, rr, ss, se, sr, d, c), m);
}

void TMessageSystem::Add(const std::shared_ptr<TMessageEffect>& me, int m) {
  // Refused before it is listed, so a dropped message never appears.
  if (m != 0 && main != nullptr) return;
  // The link is kept on the message so Update can remove it from inside the walk.
  me->link = messages->AddLast(me);
  if (m != 0) main = me;
}

void TMessageSystem::Update() {
  if (messages->IsEmpty()) return;
  for (const auto& me : *messages) {
    if (me->active != 0) {
      me->Update();
    } else {
      if (main == me) main = nullptr;
      me->link->Remove();
    }
  }
}

void TMessageSystem::Render() {
  if (messages->IsEmpty()) return;
  for (const auto& me : *messages) me->Render();
}
