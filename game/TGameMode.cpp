/*
 * Keeps the rules of one game: InitialiseGameMode sets the starting values and loads the message
 * pictures, and must run before any other method, because every method relies on the message
 * system, sound manager or play area it stores. The play screen then reports events (hits,
 * divisions, pods, losses), which change score, ships and pods and call Destabilise to step the
 * difficulty values toward their bounds. Update runs once a frame: it advances the messages, sets
 * Multiplier to the glorboid count and returns a status. Render draws the messages and then the
 * head-up display, rebuilt each frame in one reused string.
 */
#include "game/TGameMode.h"

#include <charconv>
#include <climits>
#include <string>

#include "game/TGameFont.h"
#include "game/TGlorboidSoundManager.h"
#include "game/TMessageSystem.h"
#include "game/TPowerPod.h"
#include "platform/system.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"

namespace {

// label + value, written over out's old text without giving up its capacity.
void Label(std::string& out, const char* label, int value) {
  char digits[16];
  // Sixteen chars hold any 32-bit int, which needs at most 11 with its sign, so to_chars does not
  // run out of room and ptr marks the end of the digits.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.assign(label);
  out.append(digits, end);
}

}  // namespace

// Overrides several header defaults: Multiplier starts at 0, so any score reported before the
// first Update counts 0, and AnitGlorbSpeed and PowerPodSpeedMax start at 8 and 2.
void TGameMode::InitialiseGameMode(const std::shared_ptr<TPlayArea>& pa,
                                   const std::shared_ptr<TResources>& r,
                                   const std::shared_ptr<TGlorboidSoundManager>& sm) {
  // PlayerHit picks one of these four at random for an ordinary loss.
  PLAYER_HIT_MESSAGES = {r->GetImage("incbin::images/message_youglorbed.png"),
                         r->GetImage("incbin::images/message_whataglorbup.png"),
                         r->GetImage("incbin::images/message_glorbinghell.png"),
                         r->GetImage("incbin::images/message_glorbedit.png")};
  Active = 0;
  Ticks = 0;
  Lives = 2;
  Score = 0;
  Level = 1;
  PowerPods = 0;
  Multiplier = 0;
  // Counted in Update calls; Destabilise lowers it by 2 a step, from 2000 to exactly 750 after 625
  // steps.
  TimerStart = 2000;
  PlayArea = pa;
  soundmanager = sm;
  // Destabilise lowers this by 1 to 90 (270 steps) and raises PowerPodRange by 1 to 360 (315
  // steps).
  antiGlorbRange = 360;
  PowerPodRange = 45;
  StabilityStart = 1000;
  StabilityThreshold = 250;
  GlorboidHitStart = 4;
  GlorboidScaleStep = 0.1f;
  PowerPodSpeedMin = 1.0f;
  PowerPodSpeedMax = 2.0f;
  AnitGlorbSpeed = 8.0f;
  messages = TMessageSystem::Create();
  allglorbedout = r->GetImage("incbin::images/message_allglorbedout.png");
  extralife = r->GetImage("incbin::images/message_extralife.png");
  gameover = r->GetImage("incbin::images/message_gameover.png");
  timeout = r->GetImage("incbin::images/message_timeout.png");
  // The longest label, "Multiplier: x" plus 11 digits, is 24 chars, so Render never has to grow
  // the buffer.
  hudText.reserve(32);
}

// Copies the current TimerStart, so each life after some Destabilise steps gets a shorter timer.
void TGameMode::reset() { Timer = TimerStart; }

// Each value is checked before its step, so the integer values stop exactly on their bounds.
void TGameMode::Destabilise() {
  if (StabilityStart > STABILITY_MIN) StabilityStart = StabilityStart - 1;
  if (StabilityThreshold > STABILITY_MIN_THRESHOLD) StabilityThreshold = StabilityThreshold - 1;
  if (TimerStart > TIMER_MIN) TimerStart = TimerStart - 2;
  if (antiGlorbRange > ANTIGLORB_RANGE_MIN) antiGlorbRange = antiGlorbRange - 1.0f;
  if (PowerPodRange < POWERPOD_RANGE_MAX) PowerPodRange = PowerPodRange + 1.0f;
  // In single precision 40 steps end just short of the ceiling, so a 41st is
  // taken and the top speed settles a little above 4.
  if (PowerPodSpeedMax < POWERPOD_SPEED_MAX) PowerPodSpeedMax = PowerPodSpeedMax + 0.05f;
}

// After a loss clears Active, this stays 1 until the last pop-up message has gone.
int TGameMode::isActive() {
  if (Active != 0) return 1;
  return messages->isActive() != 0 ? 1 : 0;
}

float TGameMode::getPowerPodRange() { return PowerPodRange; }

float TGameMode::getAntiGlorbRange() { return antiGlorbRange; }

void TGameMode::ShowPicture(const platform::TImage& image, int display, int main) {
  messages->AddImage(image, PlayArea->CentreX, PlayArea->CentreY, 0, 360, 5, 0.1f, 1.0f, 0.01f,
                     display, 1, main);
}

void TGameMode::ShowText(const char* text, int x, int y) {
  messages->AddText(text, static_cast<float>(x), static_cast<float>(y), 180, 180, 10, 0.1f, 0.5f,
                    0.01f, 4, 1, 0);
}

// The temporary string lives until the end of the full expression, so its c_str stays valid for
// the whole call.
void TGameMode::ShowText(int value, int x, int y) { ShowText(std::to_string(value).c_str(), x, y); }

// For example, a glorboid hit worth 100 with 3 glorboids on screen adds 300 and pops up "300".
// Near the limit, 2,147,483,000 plus 1000 would be 2,147,484,000, so the score is held at INT_MAX.
void TGameMode::AddScore(int s, int x, int y) {
  s = s * Multiplier;
  // A score past the top of an Int would wrap to a negative one, which the
  // score road would then not even send: it stops at the top instead.
  const long long sum = static_cast<long long>(Score) + s;
  Score = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
  ShowText(s, x, y);
}

// Lives are taken first, so losing the last ship (0 to -1) shows game over even on a time-out.
void TGameMode::PlayerHit(int s) {
  Lives = Lives - 1;
  Active = 0;
  if (Lives < 0) {
    ShowPicture(gameover, 240, 1);
  } else if (s == STATUS_TIME_OUT) {
    ShowPicture(timeout, 60, 1);
  } else {
    const int pick = platform::Rand(0, static_cast<int>(PLAYER_HIT_MESSAGES.size()) - 1);
    ShowPicture(PLAYER_HIT_MESSAGES[static_cast<size_t>(pick)], 60, 1);
  }
}

void TGameMode::PowerPodCollect(int /*x*/, int /*y*/) {
  PowerPods = PowerPods + 1;
  soundmanager->PlayPlayerCollect();
  TPowerPod::Collect();
  // PowerPods is raised before this test, so the 50th, 100th and every later 50th pod each give a
  // ship.
  if (PowerPods % PODS_EXTRALIFE == 0) {
    soundmanager->PlayPlayerExtraLife();
    AnitGlorbSpeed = AnitGlorbSpeed + 1;
    Lives = Lives + 1;
    // Not a main message: the extra ship always shows, even over a loss.
    ShowPicture(extralife, 60, 0);
  }
  // Runs last, after the pod has been counted and any extra ship given.
  Destabilise();
}

void TGameMode::GlorboidDivide(int x, int y) {
  AddScore(SCORE_GLORBOID_DIVIDE, x, y);
  soundmanager->PlayGlorboidDivide();
  Destabilise();
}

void TGameMode::GlorboidExplode() { soundmanager->PlayGlorboidExplode(); }

void TGameMode::GlorboidHit(int x, int y) {
  soundmanager->PlayGlorboidHit();
  AddScore(SCORE_GLORBOID_HIT, x, y);
}

void TGameMode::AntiGlorbHit(int x, int y) {
  soundmanager->PlayAntiGlorbHit();
  AddScore(SCORE_ANTIGLORB_HIT, x, y);
  Destabilise();
}

int TGameMode::getPowerPods() { return PowerPods; }

int TGameMode::getScore() { return Score; }

// The messages advance before either early return, and Multiplier is set even in frames that end
// the life.
uint8_t TGameMode::Update(int n) {
  messages->Update();
  Multiplier = n;
  // Clearing Active makes this report only once per life.
  if (Active != 0 && n < MinimumGlorboids) {
    Active = 0;
    ShowPicture(allglorbedout, 60, 1);
    return STATUS_GLORBOIDS_OUT;
  }
  // Returned, with the game-over sound, on every call while Lives is below 0.
  if (Lives < 0) {
    soundmanager->PlayGameOver();
    return STATUS_GAME_OVER;
  }
  return STATUS_OK;
}

void TGameMode::Render() {
  messages->Render();
  // After a game over Lives is -1, so the display shows 0 ships.
  const int l = Lives < 0 ? 0 : Lives;
  // Each Label overwrites hudText, so each line is drawn before the next one is built.
  Label(hudText, "Ships: ", l);
  TGameFont::WriteText(hudText, 50, 20, 0.2f, 0, 0, 1.0f);
  Label(hudText, "Power Pods: ", PowerPods);
  TGameFont::WriteText(hudText, 300, 20, 0.2f, 0, 0, 1.0f);
  Label(hudText, "Multiplier: x", Multiplier);
  TGameFont::WriteText(hudText, 600, 20, 0.2f, 0, 0, 1.0f);
  Label(hudText, "Score: ", Score);
  TGameFont::WriteText(hudText, 300, 50, 0.2f, 0, 0, 1.0f);
}
