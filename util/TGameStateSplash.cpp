/*
 * Runs the loading screen. Create fills the three name lists, loads the logo, hands the pictures
 * to the platform to decode ahead, and derives the bar's step. Each Update then loads one resource
 * into the state's own registry: looping sounds first, then pictures, then plain sounds. Render
 * draws the logo above a bar that fills as the three counters rise.
 */
#include "util/TGameStateSplash.h"

#include "platform/graphics.h"

std::shared_ptr<TGameStateSplash> TGameStateSplash::Create(int i, std::shared_ptr<TInput> c,
                                                           std::shared_ptr<TPlayArea> pa,
                                                           std::shared_ptr<TSoundManager> sm,
                                                           std::vector<std::string> img,
                                                           std::vector<std::string> s,
                                                           std::vector<std::string> l) {
  auto gs = std::make_shared<TGameStateSplash>();
  gs->InitialiseGameState(static_cast<uint8_t>(i), std::move(c), std::move(pa),
                          TResources::Create(), std::move(sm));
  gs->images = std::move(img);
  gs->sounds = std::move(s);
  gs->loops = std::move(l);
  gs->logo = platform::LoadImage("incbin::images/vennixgames.png", -1);
  // The pictures load one a frame in list order; the frames then only have
  // to upload them.
  platform::DecodeImagesAhead(gs->images);
  gs->ImageCount = 0;
  gs->SoundCount = 0;
  gs->LoopCount = 0;
  // The inner bar is 400 less a 2-pixel border on each side, so 396 wide; with 4 resources each
  // one adds 99.
  const int total = static_cast<int>(gs->images.size() + gs->sounds.size() + gs->loops.size());
  // With nothing to load the screen reports done before it is ever drawn, so
  // the quotient is never used; keep it finite all the same.
  gs->unit = total > 0 ? 396.0f / static_cast<float>(total) : 0.0f;
  return gs;
}

int TGameStateSplash::Update() {
  const int nimages = static_cast<int>(images.size());
  const int nsounds = static_cast<int>(sounds.size());
  const int nloops = static_cast<int>(loops.size());
  // The call that loads the last resource still returns EVENT_OK, and EVENT_DONE comes on the call
  // after it.
  if (ImageCount >= nimages && SoundCount >= nsounds && LoopCount >= nloops) return EVENT_DONE;

  if (LoopCount < nloops) {
    resources->AddSound(loops[LoopCount], 1);
    LoopCount = LoopCount + 1;
  } else if (ImageCount < nimages) {
    resources->AddImage(images[ImageCount]);
    ImageCount = ImageCount + 1;
  } else {
    resources->AddSound(sounds[SoundCount], 0);
    SoundCount = SoundCount + 1;
  }
  return EVENT_OK;
}

void TGameStateSplash::Render() {
  const int h = logo != nullptr ? platform::ImageHeight(logo) : 0;
  // The bar's top sits 16 pixels plus half the logo's height below the centre line, or just 16
  // pixels below it without a logo.
  const float top = static_cast<float>(screen->CentreY + h / 2 + 16);
  const float cx = static_cast<float>(screen->CentreX);

  TPlayArea::NewAlpha(1.0f);
  TPlayArea::NewBlend(platform::ALPHABLEND);
  TPlayArea::NewRGB(255, 255, 255);
  TPlayArea::NewRotation(0.0f);
  TPlayArea::NewScale(1.0f, 1.0f);
  if (logo != nullptr) platform::DrawImage(logo, cx, static_cast<float>(screen->CentreY));

  platform::DrawRect(cx - 200, top, 400, 16);
  const float progress = unit * static_cast<float>(ImageCount + SoundCount + LoopCount);
  TPlayArea::NewRGB(0, 0, 0);
  // The black rectangle covers the part not yet loaded and shrinks from the left. With unit 99 and
  // one resource done, it starts at cx - 99 and is 297 wide; at a progress of 396 it is 0 wide.
  platform::DrawRect(cx - 198 + progress, top + 2, 400 - progress - 2 - 2, 12);
}
