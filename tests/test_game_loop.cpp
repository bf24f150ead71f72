// The frame loop over the state stack: per-frame logs of updates, events and
// drawing, the Escape latch, and how the loop ends.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/system.h"
#include "util/TGame.h"
#include "util/TGameState.h"
#include "util/TSoundManager.h"

namespace hl = platform::headless;

namespace {

// Key code handed to the headless KeyTap and KeyPress helpers when the Escape latch cases press
// Escape.
constexpr int ESCAPE = 27;

// What happened in each frame, as "Ua" (a updated), "Pa1" (a's event 1 handed
// to ProcessEvent), "Ra" (a drawn) and "X" (ExitGame), in order.
std::map<int, std::string> g_log;

void Log(const std::string& what) {
  // Frame() counts the frames already presented, so work done while building frame N is filed
  // under N. After frame 2 is presented, anything logged later, such as ExitGame when the window
  // closes, lands under 3.
  std::string& f = g_log[hl::Frame() + 1];
  // The entries of one frame are joined by single spaces so that the expected strings read like
  // "Ua Pa0 Ra".
  if (!f.empty()) f += ' ';
  f += what;
}

// Scripted state. It logs each Update and Render, returns the event that its map holds for the
// frame being built, counts Init calls and remembers the tick count seen by its first Update.
class TScriptState : public TGameState {
 public:
  std::string name;
  std::map<int, int> events;  // frame -> event returned
  int inits = 0;
  // -1 marks "not yet updated". The first Update overwrites it once, and it is read before the
  // base Update advances ticks.
  int firstTicks = -1;

  static std::shared_ptr<TScriptState> Make(const std::string& name, std::map<int, int> events = {},
                                            uint8_t id = 0) {
    auto s = std::make_shared<TScriptState>();
    s->name = name;
    s->events = std::move(events);
    // InitialiseGameState already runs Init once, so a state made here shows inits == 1 before it
    // is ever pushed.
    s->InitialiseGameState(id, nullptr, nullptr, nullptr, nullptr);
    return s;
  }
  void Init() override {
    ++inits;
    TGameState::Init();
  }
  int Update() override {
    Log("U" + name);
    if (firstTicks < 0) firstTicks = ticks;
    TGameState::Update();
    // Looked up by the 1-based number of the frame being built. A frame with no entry yields
    // EVENT_OK, which the logs show as 0 ("Pa0").
    auto it = events.find(hl::Frame() + 1);
    return it != events.end() ? it->second : EVENT_OK;
  }
  void Render() override {
    Log("R" + name);
    TGameState::Render();
  }
};

// Static downcast. Every state that reaches ProcessEvent in these tests must derive from
// TScriptState, as Drawer does.
std::string Name(const std::shared_ptr<TGameState>& gs) {
  return static_cast<TScriptState&>(*gs).name;
}

// Game that records every ProcessEvent and ExitGame. Through `rule`, a test can push or pop states
// in reply to a given state's event.
class TLoopGame : public TGame {
 public:
  std::function<void(TLoopGame&, const std::string& name, int e)> rule;
  int exits = 0;

  void ProcessEvent(const std::shared_ptr<TGameState>& gs, int e) override {
    // The event is logged as its number. The tables rely on EVENT_DONE = 1, EVENT_BACK = 100,
    // EVENT_OPTION_1 = 101 and EVENT_OPTION_2 = 102, as the expected strings show.
    Log("P" + Name(gs) + std::to_string(e));
    if (rule) rule(*this, Name(gs), e);
  }
  void ExitGame() override {
    // Logged and counted before the base ExitGame runs, so a test can tell in which frame the game
    // ended and that it ended once.
    Log("X");
    ++exits;
    TGame::ExitGame();
  }
};

class GameLoopTest : public ::testing::Test {
 protected:
  // Fresh headless backend, empty log, an 800x600 60 Hz screen, a sound manager and a game with
  // new input and a full-screen play area. The table tests call this again for each case to start
  // from scratch.
  void SetUp() override {
    hl::Reset();
    g_log.clear();
    platform::Graphics(800, 600, 32, 60);
    sm = std::make_shared<TSoundManager>();
    sm->InitialiseSoundManager(8, 8, 4);
    game = std::make_shared<TLoopGame>();
    game->InitialiseGame("Test", std::make_shared<TInput>(), TPlayArea::Create(0, 0, 800, 600), sm);
  }
  // The flip hook captures `this`, so it is cleared before the fixture goes away.
  void TearDown() override { hl::SetFlipHook(nullptr); }

  // Runs until the loop ends by itself or `frames` frames have been shown.
  int RunFor(int frames, std::function<void(int)> between = nullptr) {
    // Runs after each presented frame with that frame's number. `between` goes first, then done is
    // raised once `frames` is reached. RunFor(2) therefore presents frames 1 and 2 and stops,
    // unless the loop ended earlier by itself.
    hl::SetFlipHook([this, frames, between](int frame) {
      if (between) between(frame);
      if (frame >= frames) game->done = 1;
    });
    return game->Run();
  }

  std::shared_ptr<TSoundManager> sm;
  std::shared_ptr<TLoopGame> game;
};

// The per-frame order shown by every case: each state from the bottom up is updated and its event
// handed to ProcessEvent, then the stack as it stands after that pass is drawn from the bottom up.
TEST_F(GameLoopTest, StackScenarios) {
  using Events = std::map<int, int>;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Events>> stack;
    std::function<void(TLoopGame&, const std::string&, int)> rule;
    int frames;
    std::map<int, std::string> expected;
  };
  const Case cases[] = {
      {"a screen that replaces itself: the successor is drawn at once, updated next frame",
       {{"a", {{1, TGameState::EVENT_DONE}}}},
       [](TLoopGame& g, const std::string& n, int e) {
         if (n == "a" && e == TGameState::EVENT_DONE) {
           // Pop then push within a's own event. Frame 1 then draws only b, which gets its first
           // update in frame 2.
           g.PopState();
           g.PushState(TScriptState::Make("b"));
         }
       },
       2,
       {{1, "Ua Pa1 Rb"}, {2, "Ub Pb0 Rb"}}},
      {"an overlay whose event pops both: only what it pushed is drawn",
       {{"a", {}}, {"o", {{1, TGameState::EVENT_DONE}}}},
       [](TLoopGame& g, const std::string& n, int e) {
         if (n == "o" && e == TGameState::EVENT_DONE) {
           // Two pops clear both a and o before c is pushed, so frame 1 draws c alone.
           g.PopState();
           g.PopState();
           g.PushState(TScriptState::Make("c"));
         }
       },
       2,
       {{1, "Ua Pa0 Uo Po1 Rc"}, {2, "Uc Pc0 Rc"}}},
      {"a state popped by the one below is still updated in that pass, not drawn",
       {{"a", {{1, TGameState::EVENT_BACK}}}, {"b", {}}},
       [](TLoopGame& g, const std::string& n, int e) {
         // This pops b, the top, while a is handled. b still takes its update in frame 1 ("Ub
         // Pb0"), so the pass walks the stack as it was at the start, yet only a is drawn.
         if (n == "a" && e == TGameState::EVENT_BACK) g.PopState();
       },
       2,
       {{1, "Ua Pa100 Ub Pb0 Ra"}, {2, "Ua Pa0 Ra"}}},
      {"a state pushed and popped within one pass is never updated nor drawn",
       {{"a", {{1, TGameState::EVENT_OPTION_1}}}, {"b", {{1, TGameState::EVENT_OPTION_2}}}},
       [](TLoopGame& g, const std::string&, int e) {
         // x is pushed by a's event and popped again by b's event in the same pass. Pop removes
         // the top, so b itself survives.
         if (e == TGameState::EVENT_OPTION_1) g.PushState(TScriptState::Make("x"));
         if (e == TGameState::EVENT_OPTION_2) g.PopState();
       },
       2,
       {{1, "Ua Pa101 Ub Pb102 Ra Rb"}, {2, "Ua Pa0 Ub Pb0 Ra Rb"}}},
      {"a state pushed during the pass is drawn on top before its first update",
       {{"a", {{1, TGameState::EVENT_OPTION_1}}}},
       [](TLoopGame& g, const std::string&, int e) {
         // n is drawn above a in frame 1 without an update, and first updated in frame 2.
         if (e == TGameState::EVENT_OPTION_1) g.PushState(TScriptState::Make("n"));
       },
       2,
       {{1, "Ua Pa101 Ra Rn"}, {2, "Ua Pa0 Un Pn0 Ra Rn"}}},
      {"EVENT_EXIT mid-stack: no ProcessEvent for it, the rest of the frame runs, then the end",
       {{"a", {}}, {"b", {{1, TGameState::EVENT_EXIT}}}, {"c", {}}},
       nullptr,
       5,
       {{1, "Ua Pa0 Ub X Uc Pc0 Ra Rb Rc"}}},
      {"an empty stack keeps presenting empty frames", {}, nullptr, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called again by hand so that each case gets a new game and an empty log. The first case also
    // had the framework's own SetUp.
    SetUp();
    // Pushed in listed order, so the first entry is the bottom of the stack.
    for (const auto& [name, events] : c.stack) game->PushState(TScriptState::Make(name, events));
    game->rule = c.rule;
    EXPECT_EQ(RunFor(c.frames), 0);
    EXPECT_EQ(g_log, c.expected);
    // The frames shown equal the last logged frame, or c.frames when nothing is logged. The
    // EVENT_EXIT case asks for 5 frames but logs only frame 1, so the loop must end after
    // presenting one frame.
    const int shown = c.expected.empty() ? c.frames : static_cast<int>(c.expected.rbegin()->first);
    EXPECT_EQ(hl::Frame(), shown);
  }
}

TEST_F(GameLoopTest, InitRunsTwiceAndTheFirstUpdateSeesZeroTicks) {
  auto a = TScriptState::Make("a", {{1, TGameState::EVENT_DONE}});
  EXPECT_EQ(a->inits, 1);
  game->PushState(a);
  // PushState calls Init a second time.
  EXPECT_EQ(a->inits, 2);
  auto b = TScriptState::Make("b");
  // b is pushed during frame 1's event. It is drawn in frames 1 to 3 but updated only in frames 2
  // and 3.
  b->ticks = 7;  // whatever it held before, the push zeroes it
  b->frames = 7;
  game->rule = [b](TLoopGame& g, const std::string& n, int e) {
    if (n == "a" && e == TGameState::EVENT_DONE) {
      g.PopState();
      g.PushState(b);
    }
  };
  RunFor(3);
  EXPECT_EQ(b->inits, 2);
  EXPECT_EQ(b->firstTicks, 0);
  EXPECT_EQ(b->ticks, 2);   // frames 2 and 3
  EXPECT_EQ(b->frames, 3);  // frames 1 to 3
  // a is updated in frame 1 and replaced before the drawing pass, so it is never drawn.
  EXPECT_EQ(a->ticks, 1);
  EXPECT_EQ(a->frames, 0);
}

TEST_F(GameLoopTest, EscapeLatch) {
  struct Case {
    const char* name;
    int states;
    // The latch string gets one digit per ProcessEvent, in stack order from the bottom.
    int taker;  // index of the state whose rule takes the press, -1 none
    std::function<void()> before_frame_1;
    bool push_on_first;  // state 0's event pushes a state (and flushes keys)
    std::map<int, std::string> latch;  // frame -> latch seen by each ProcessEvent
  };
  const Case cases[] = {
      {"two presses between frames set it once", 1, -1,
       [] {
         hl::KeyTap(ESCAPE);
         // Two taps before the same frame still give a single 1: KeyEscape is a flag, not a count.
         hl::KeyTap(ESCAPE);
       },
       false, {{1, "1"}, {2, "0"}}},
      {"a held key sets it in one frame only", 1, -1, [] { hl::KeyPress(ESCAPE); }, false,
       {{1, "1"}, {2, "0"}, {3, "0"}}},
      {"the first state that takes it clears it for the rest of the pass", 3, 0,
       [] { hl::KeyTap(ESCAPE); }, false, {{1, "100"}, {2, "000"}}},
      {"a press nobody takes is seen by all, then dropped", 2, -1, [] { hl::KeyTap(ESCAPE); },
       false, {{1, "11"}, {2, "00"}}},
      {"PushState's flush does not clear it", 2, 1, [] { hl::KeyTap(ESCAPE); }, true,
       {{1, "11"}, {2, "000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::map<int, std::string> latch;
    for (int i = 0; i < c.states; ++i) {
      game->PushState(TScriptState::Make(std::string(1, static_cast<char>('0' + i))));
    }
    // Captures `latch` and `c` by reference. This holds because Run finishes inside the same loop
    // iteration.
    game->rule = [&](TLoopGame& g, const std::string& n, int) {
      // Appends the latch value as a digit, which assumes KeyEscape is 0 or 1.
      latch[hl::Frame() + 1] += static_cast<char>('0' + g.KeyEscape);
      // States are named by one digit, so the pushed "9" never matches state 0 or a taker.
      const int index = n[0] - '0';
      if (g.KeyEscape != 0 && index == c.taker) g.KeyEscape = 0;
      // Frame() == 0 means the work of the first frame. Only that pass pushes, and the latch in
      // that frame is still seen by the state above.
      if (c.push_on_first && index == 0 && hl::Frame() == 0) g.PushState(TScriptState::Make("9"));
    };
    c.before_frame_1();
    // Runs as many frames as the case has latch entries.
    RunFor(static_cast<int>(c.latch.size()));
    EXPECT_EQ(latch, c.latch);
  }
}

TEST_F(GameLoopTest, ClosingTheWindowFinishesTheFrameAndStopsAllSound) {
  sm->Resources = TResources::Create();
  // An unregistered name still takes a (silent) channel wrapper.
  sm->Play(TSoundManager::CHANNEL_NEW, "incbin::fx/none.ogg", 1, 1.0);
  // Makes sure one channel exists, so the emptiness check at the end shows something was actually
  // stopped.
  ASSERT_EQ(sm->Channels->Count(), 1u);
  game->PushState(TScriptState::Make("a"));

  hl::SetFlipHook([](int frame) {
    // The close request comes after frame 2 is presented. The loop ends without building frame 3,
    // and "X" is logged under 3.
    if (frame == 2) hl::RequestClose();
  });
  EXPECT_EQ(game->Run(), 0);
  EXPECT_EQ(hl::Frame(), 2);
  // ExitGame comes after frame 2 was presented, and no third frame follows.
  EXPECT_EQ(g_log, (std::map<int, std::string>{{1, "Ua Pa0 Ra"}, {2, "Ua Pa0 Ra"}, {3, "X"}}));
  EXPECT_EQ(game->exits, 1);
  EXPECT_EQ(game->done, 1);
  EXPECT_TRUE(sm->Channels->IsEmpty());
  EXPECT_EQ(hl::PlayingVoices(), 0);
}

TEST_F(GameLoopTest, EachFrameClearsPollsTheInputInUseAndPresents) {
  // Counts polls, so three frames must give three polls from the input set after InitialiseGame.
  struct CountingInput : TInput {
    int polls = 0;
    void Poll() override { ++polls; }
  };
  auto input = std::make_shared<CountingInput>();
  game->controls = input;  // the loop polls the input in use, whichever it is now
  struct Drawer : TScriptState {
    // Draws one rectangle and skips TScriptState::Render, so nothing is logged for it.
    void Render() override { platform::DrawRect(1, 2, 3, 4); }
  };
  auto d = std::make_shared<Drawer>();
  // Built without Make, so only PushState initialises it. The name is set because ProcessEvent
  // logs it.
  d->name = "d";
  game->PushState(d);
  const int start = platform::MilliSecs();
  // A stray draw between frames is wiped by the next frame's clear.
  RunFor(3, [](int) { platform::DrawRect(9, 9, 9, 9); });
  EXPECT_EQ(input->polls, 3);
  ASSERT_EQ(hl::LastFrameDraws().size(), 1u);
  EXPECT_EQ(hl::LastFrameDraws()[0].x, 1);
  // Each frame sleeps 1 ms on top of the 60 Hz presentation.
  EXPECT_GE(platform::MilliSecs() - start, 3 * 16 + 3);
}

TEST_F(GameLoopTest, PushStateFlushesKeysPopStateDoesNot) {
  // 38 is pressed before the push, and the push must flush both its down state and its hit.
  hl::KeyPress(38);
  game->PushState(TScriptState::Make("a"));
  EXPECT_EQ(platform::KeyDown(38), 0);
  EXPECT_EQ(platform::KeyHit(38), 0);
  ASSERT_EQ(game->states.size(), 1u);

  hl::KeyTap(40);
  game->PopState();
  EXPECT_TRUE(game->states.empty());
  // Popping an empty stack does nothing and does not fail.
  game->PopState();
  EXPECT_TRUE(game->states.empty());
  // The tap on 40 survives both pops, so popping does not flush keys.
  EXPECT_EQ(platform::KeyHit(40), 1);

  auto b = TScriptState::Make("b");
  game->PushState(b);
  ASSERT_EQ(game->states.size(), 1u);
  // index 0 is the bottom of the stack.
  EXPECT_EQ(game->states[0], b);
}

TEST_F(GameLoopTest, InitialiseGameSeedsTitlesAndStoresTheServices) {
  auto input = std::make_shared<TInput>();
  auto area = TPlayArea::Create(0, 0, 800, 600);
  auto other = std::make_shared<TLoopGame>();
  // A separate game, so the checks see only this call's effects.
  other->InitialiseGame("Glorboid", input, area, sm);
  // Relies on the headless clock not moving between InitialiseGame and this read.
  EXPECT_EQ(platform::RndSeed(), platform::MilliSecs());
  EXPECT_EQ(platform::GetAppTitle(), "Glorboid");
  EXPECT_EQ(other->title, "Glorboid");
  EXPECT_EQ(other->controls, input);
  EXPECT_EQ(other->screen, area);
  EXPECT_EQ(other->soundmanager, sm);
  EXPECT_EQ(other->resources, nullptr);
  EXPECT_EQ(other->done, 0);
  EXPECT_EQ(other->KeyEscape, 0);
}

}  // namespace
