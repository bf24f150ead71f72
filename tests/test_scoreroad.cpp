// The score road against a score server the test starts on 127.0.0.1: the
// login test, sending a score, the secret ship, pod milestones and the
// hidden all-ships name.
#include <gtest/gtest.h>

#include "game/TGameStateMenuProfile.h"
#include "game/TGameStateMenuProfileHighscoreSettings.h"
#include "game/TGameStateMenuShipUnlock.h"
#include "support/app_fixture.h"

namespace {

// The status line and headers that every served reply starts with; each case appends its own body,
// so the client's parser sees exactly the text after the blank line.
const std::string OK = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// The stand-in for the screen that asked: the road removes it.
std::shared_ptr<TGameState> Asking(uint8_t id) {
  // A bare state with only its id set. After SendScore the stack holds only the screens the road
  // pushed, which shows this one was removed.
  auto gs = std::make_shared<TGameState>();
  gs->id = id;
  return gs;
}

}  // namespace

// AfterGame and LoginScreen build the two starting points: a finished game for SendScore, and the
// high-score settings screen for the login event. Both clear the state stack first, so Ids()
// afterwards lists only what the road left.
class ScoreRoadTest : public AppFixture {
 protected:
  ScoreRoadTest() : AppFixture("glorboidz_score_") {}

  // The current profile "bob" with a complete login, 10 banked pods, and a
  // game of 1234 points and 5 pods flown in "Warhawk".
  std::shared_ptr<TProfile> AfterGame() {
    auto p = UseProfile("bob");
    p->setUser("ann");
    p->setPassword("pw");
    p->setPods(10);
    p->setShips(TProfile::DEFAULT_SHIPS);
    // Saved before the send, so reloading with TProfile::Create sees the login and the 10 banked
    // pods. The secret-ship test relies on this when it checks that "ann" is still stored.
    p->WriteConfigFile();
    game->lastscore = 1234;
    game->lastpods = 5;
    game->SelectedShip = 2;
    game->states.clear();
    game->PushState(Asking(TGlorboidGame::STATE_GAME));
    return p;
  }

  // The high-score settings screen of the profile menu, over nothing, with
  // the login typed into it.
  std::shared_ptr<TGameStateMenuProfileHighscoreSettings> LoginScreen(const std::string& name,
                                                                      const std::string& user,
                                                                      const std::string& pass) {
    // A separate profile object loaded by name. The typed login lives on this copy, and on the
    // current profile or file only once the server accepts.
    auto copy = TProfile::Create(name, registry);
    copy->setUser(user);
    copy->setPassword(pass);
    auto gs = TGameStateMenuProfileHighscoreSettings::Create(TGlorboidGame::STATE_MENU_PROFILEHIGHSCORESETTINGS,
                                                             game->controls, game->screen, registry, copy,
                                                             game->soundmanager);
    game->states.clear();
    game->PushState(gs);
    return gs;
  }
};

// Each case resets the profile directory, serves one reply and fires EVENT_DONE. Only a last body
// line of exactly "1" is accepted. "1\r\n" passes because a trailing break adds no empty last
// line, and "0\r\n1" passes on its last line. "0 1", " 1" and "11" fail.
TEST_F(ScoreRoadTest, LoginIsAcceptedOnlyByALastLineOfExactlyOne) {
  struct Case {
    const char* label;
    std::string reply;  // raw bytes; "refused" connects nowhere
    bool accepted;
  };
  const Case cases[] = {
      {"1", OK + "1", true},
      {"1 with a line break", OK + "1\r\n", true},
      {"0 then 1", OK + "0\r\n1", true},
      {"0 1", OK + "0 1", false},
      {"blank 1", OK + " 1", false},
      {"11", OK + "11", false},
      {"empty body", OK, false},
      {"nothing at all", "", false},
      {"refused port", "refused", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes the stored profiles so every case starts from a freshly made bob file, which the
    // `before` snapshot is taken from.
    std::filesystem::remove_all(Path("VennixGames"));
    auto bob = UseProfile("bob");
    const std::string before = Slurp(ProfileFile("bob"));
    ScoreServer* s = nullptr;
    // "refused" is a marker rather than a reply: Refuse() points the client at a port where nobody
    // listens, and s stays null so the request checks are skipped.
    if (c.reply == "refused") {
      Refuse();
    } else {
      s = &Serve(c.reply);
    }
    auto screen = LoginScreen("bob", "ann", "pw");

    game->ProcessEvent(screen, TGameState::EVENT_DONE);

    if (s != nullptr) {
      // The login goes to /sendlogin/ with user then password, and with the agent and Host
      // headers.
      EXPECT_EQ(s->Path(), "/sendlogin/");
      EXPECT_EQ(s->Fields(), (std::vector<std::string>{"ann", "pw"}));
      EXPECT_NE(s->Request().find("\r\nUser-agent: Glorboidz V1.0 linux\r\n"), std::string::npos);
      EXPECT_NE(s->Request().find("\r\nHost: 127.0.0.1\r\n"), std::string::npos);
    }
    if (c.accepted) {
      // Back on a fresh profile screen; the current profile holds the login.
      EXPECT_EQ(Ids(), (std::vector<int>{TGlorboidGame::STATE_MENU_PROFILE}));
      EXPECT_EQ(bob->getUser(), "ann");
      EXPECT_EQ(bob->getPassword(), "pw");
      // Compared with the "10000x010010" of a profile without a login, the sixth character has
      // turned from x to 1.
      EXPECT_EQ(bob->getShipsRaw(), "100001010010");
      // A fresh load from disk proves the login and the ship were written to the file, not only
      // set in memory.
      auto again = TProfile::Create("bob", registry);
      EXPECT_EQ(again->getUser(), "ann");
      EXPECT_EQ(again->getPassword(), "pw");
      EXPECT_EQ(again->getShipsRaw(), "100001010010");
    } else {
      // A rejected login leaves the settings screen, paused, under the invalid-credentials screen.
      // The profile's user stays empty and its file is byte-for-byte unchanged.
      EXPECT_EQ(Ids(), (std::vector<int>{TGlorboidGame::STATE_MENU_PROFILEHIGHSCORESETTINGS,
                                         TGlorboidGame::STATE_MENU_INVALIDCREDENTIALS}));
      EXPECT_EQ(screen->paused, 1);
      EXPECT_EQ(bob->getUser(), "");
      EXPECT_EQ(Slurp(ProfileFile("bob")), before);
    }
  }
}

TEST_F(ScoreRoadTest, AcceptedLoginGoesToTheEditedProfile) {
  // Another profile than the current one: its own file takes the login.
  auto bob = UseProfile("bob");
  Serve(OK + "1");
  auto screen = LoginScreen("eve", "", "");
  game->ProcessEvent(screen, TGameState::EVENT_DONE);
  // An empty login is still sent, as "|".
  EXPECT_EQ(server->Fields(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Ids(), (std::vector<int>{TGlorboidGame::STATE_MENU_PROFILE}));
  EXPECT_EQ(TopAs<TGameStateMenuProfile>()->Profile->getName(), "eve");
  EXPECT_EQ(TProfile::Create("eve", registry)->getShipsRaw(), "100001010010");
  // Bob, the current profile, is not the one edited, so both his object and his file keep the ship
  // locked.
  EXPECT_EQ(bob->getShipsRaw(), "10000x010010");
  EXPECT_EQ(TProfile::Create("bob", registry)->getShipsRaw(), "10000x010010");

  // With no current profile (it deleted itself) the screen's copy takes it.
  game->profile = nullptr;
  Serve(OK + "1");
  screen = LoginScreen("bob", "joe", "pw2");
  game->ProcessEvent(screen, TGameState::EVENT_DONE);
  EXPECT_EQ(Ids(), (std::vector<int>{TGlorboidGame::STATE_MENU_PROFILE}));
  EXPECT_EQ(TProfile::Create("bob", registry)->getUser(), "joe");
  // The accepted login went to bob's file but did not make bob the current profile.
  EXPECT_EQ(game->profile, nullptr);
}

// The score counts as refused only when the last body line begins with "-1". "-1 x" after a "0"
// line qualifies. A lone "-", "0:error", " 0", an empty body and a refused port do not.
TEST_F(ScoreRoadTest, ScoreIsRefusedOnlyByALastLineBeginningMinusOne) {
  struct Case {
    const char* label;
    std::string reply;
    bool refused;
  };
  const Case cases[] = {
      {"-1", OK + "-1", true},         {"-1 x", OK + "0\r\n-1 x\r\n", true}, {"empty", OK, false},
      {"blank 0", OK + " 0", false},   {"0:error", OK + "0:error", false},   {"-", OK + "-", false},
      {"refused port", "refused", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto bob = AfterGame();
    ScoreServer* s = nullptr;
    if (c.reply == "refused") {
      Refuse();
    } else {
      s = &Serve(c.reply);
    }

    // With argument 0 no case unlocks the secret ship; the x stays at the end of every case.
    game->SendScore(0);

    if (s != nullptr) {
      EXPECT_EQ(s->Path(), "/sendscore/");
      // Score, pods flown, two more figures, user and password. Joined by "|",
      // "1234|5|12|1|ann|pw" is 18 characters, hence 4 * 18 payload bytes.
      EXPECT_EQ(s->Fields(), (std::vector<std::string>{"1234", "5", "12", "1", "ann", "pw"}));
      // "id=2&data=" and "&": 11 characters besides the payload's 4 per character.
      EXPECT_NE(s->Request().find("\r\nContent-length: " + std::to_string(11 + 4 * 18) + "\r\n"),
                std::string::npos);
    }
    if (c.refused) {
      // On refusal the in-game settings screen is paused under the invalid-credentials screen and
      // holds the very same profile object. The pods are not banked (the file still says 10), and
      // lastscore and lastpods are left as they were.
      EXPECT_EQ(Ids(), (std::vector<int>{TGlorboidGame::STATE_GAME_PROFILEHIGHSCORESETTINGS,
                                         TGlorboidGame::STATE_MENU_INVALIDCREDENTIALS}));
      auto settings =
          std::dynamic_pointer_cast<TGameStateMenuProfileHighscoreSettings>(game->states[0]);
      ASSERT_NE(settings, nullptr);
      EXPECT_EQ(settings->paused, 1);
      EXPECT_EQ(settings->Profile, bob);
      EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 10);
      EXPECT_EQ(game->lastscore, 1234);
      EXPECT_EQ(game->lastpods, 5);
    } else {
      EXPECT_EQ(Ids(), (std::vector<int>{TGlorboidGame::STATE_MENU_MAIN}));
      // Accepted or unanswered: 10 banked plus 5 flown gives 15 saved, and the main menu follows.
      EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 15);
    }
    EXPECT_EQ(bob->getShipsRaw(), "10000x010010");
  }
}

// SendScore(1) unlocks the secret ship only on the "OK" reply. A "-1" refuses as with a plain
// score. An empty reply, error text, a 500 page and a refused port all reach the main menu with
// the ship still locked.
TEST_F(ScoreRoadTest, NewLoginUnlocksTheSecretShipOnlyWhenTheServerAnswered) {
  struct Case {
    const char* label;
    std::string reply;
    std::string ships;
    std::vector<int> stack;
  };
  const Case cases[] = {
      {"accepted", OK + "OK", "100001010010", {TGlorboidGame::STATE_MENU_MAIN}},
      {"refused", OK + "-1", "10000x010010",
       {TGlorboidGame::STATE_GAME_PROFILEHIGHSCORESETTINGS, TGlorboidGame::STATE_MENU_INVALIDCREDENTIALS}},
      {"no reply", "", "10000x010010", {TGlorboidGame::STATE_MENU_MAIN}},
      {"error text", OK + "0:error", "10000x010010", {TGlorboidGame::STATE_MENU_MAIN}},
      {"server error page", "HTTP/1.1 500 Internal Server Error\r\n\r\n<html>Oops</html>\r\n", "10000x010010",
       {TGlorboidGame::STATE_MENU_MAIN}},
      {"refused port", "refused", "10000x010010", {TGlorboidGame::STATE_MENU_MAIN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    AfterGame();
    if (c.reply == "refused") {
      Refuse();
    } else {
      Serve(c.reply);
    }
    game->SendScore(1);
    EXPECT_EQ(Ids(), c.stack);
    EXPECT_EQ(TProfile::Create("bob", registry)->getShipsRaw(), c.ships);
    // The login saved before the send stays saved.
    EXPECT_EQ(TProfile::Create("bob", registry)->getUser(), "ann");
  }
}

// The same score sent twice is encrypted to equal lengths but different bytes, and both decrypt to
// the same text.
TEST_F(ScoreRoadTest, TwoSendsOfOneScoreDifferWithEqualLengths) {
  AfterGame();
  Serve(OK + "1");
  game->SendScore(0);
  const std::string first = server->Data();
  AfterGame();
  Serve(OK + "1");
  game->SendScore(0);
  const std::string second = server->Data();
  EXPECT_EQ(first.size(), 4u * 18u);
  EXPECT_EQ(first.size(), second.size());
  EXPECT_NE(first, second);
  EXPECT_EQ(TEncrypt::DecryptXOR(first), TEncrypt::DecryptXOR(second));
}

// Tracing the cases: 49+1 reaches 50 and opens the unlock screen. 50+49 ends at 99, short of 100,
// and goes to the main menu. 99+51 passes 100 and opens it. With "11111x111111" nothing opens,
// although 49+1 again reaches 50.
TEST_F(ScoreRoadTest, PodMilestonesOpenTheShipUnlockScreen) {
  struct Case {
    int banked, pods;
    std::string ships;
    int screen;
  };
  const Case cases[] = {
      {49, 1, "10000x010010", TGlorboidGame::STATE_MENU_UNLOCKSHIP},
      {50, 49, "10000x010010", TGlorboidGame::STATE_MENU_MAIN},
      {99, 51, "10000x010010", TGlorboidGame::STATE_MENU_UNLOCKSHIP},
      {49, 1, "11111x111111", TGlorboidGame::STATE_MENU_MAIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.banked) + "+" + std::to_string(c.pods));
    auto bob = AfterGame();
    bob->setPods(c.banked);
    bob->setShips(c.ships);
    game->lastpods = c.pods;
    Serve(OK + "1");
    game->SendScore(0);
    EXPECT_EQ(Ids(), (std::vector<int>{c.screen}));
    // Pods are banked in every case, whichever screen follows.
    EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), c.banked + c.pods);
    if (c.screen == TGlorboidGame::STATE_MENU_UNLOCKSHIP) {
      // The unlock screen works on the same profile object as the current profile.
      EXPECT_EQ(TopAs<TGameStateMenuShipUnlock>()->profile, bob);
    }
  }
}

// Only the letters of the hidden name in any case count; a leading blank or an extra character
// does not. The effect is the static TProfile::allShipsUnlocked flag, while the file's [ships]
// value stays as it was.
TEST_F(ScoreRoadTest, HiddenNameInAnyCaseUnlocksEveryShipWithoutChangingTheFile) {
  for (const std::string name : {" tovek", "tovek2", "ToVeK"}) {
    SCOPED_TRACE(name);
    auto bob = AfterGame();
    bob->setUser(name);
    bob->setPods(49);
    game->lastpods = 1;
    Serve(OK + "1");
    game->SendScore(0);
    const bool hidden = name == "ToVeK";
    EXPECT_EQ(TProfile::allShipsUnlocked, hidden ? 1 : 0);
    // With every ship unlocked no milestone opens the unlock screen.
    EXPECT_EQ(Ids(), (std::vector<int>{hidden ? TGlorboidGame::STATE_MENU_MAIN : TGlorboidGame::STATE_MENU_UNLOCKSHIP}));
    EXPECT_EQ(TProfile::Create("bob", registry)->GetValue("[ships]"), "10000x010010");
  }
  // Another profile also reports all 12 ships, because the flag belongs to TProfile rather than to
  // one profile.
  EXPECT_EQ(TProfile::Create("eve", registry)->getShipsUnlocked().size(), 12u);
}
