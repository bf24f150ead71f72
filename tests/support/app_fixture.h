// For the tests of the whole application on the headless backend: a fresh
// home folder, the application object made as start-up makes it, a registry
// holding every embedded picture (the screens lay themselves out by the real
// sizes), the game font, and a stand-in score server on 127.0.0.1 that
// records the request it got.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "game/TGameFont.h"
#include "game/TGlorboidGame.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "support/loopback_server.h"
#include "support/temp_home.h"
#include "util/TEncrypt.h"

// Everything the client sends: the header up to its empty line, then
// Content-length bytes of body and the two CR LF after it. All of it is read
// before the reply, so that closing never meets unread bytes (which would
// reset the connection under the reply).
inline std::string ReadRequest(int fd) {
  std::string got;
  size_t body_at = std::string::npos;
  size_t length = 0;
  for (;;) {
    if (body_at != std::string::npos && got.size() >= body_at + length + 4) return got;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 3000) <= 0) return got;
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return got;
    got.append(buffer, static_cast<size_t>(n));
    if (body_at == std::string::npos) {
      const size_t end = got.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      body_at = end + 4;
      const size_t at = got.find("Content-length: ");
      if (at != std::string::npos) length = std::stoul(got.substr(at + 16));
    }
  }
}

// One exchange: accepts a connection, records the request, answers `reply`
// (raw bytes, status line and all) and closes.
class ScoreServer {
 public:
  explicit ScoreServer(const std::string& reply)
      : server_(std::make_unique<LoopbackServer>(reply, 0, 0, 0, [this](int fd) { request_ = ReadRequest(fd); })) {
    ::setenv("GLORBOIDZ_SCORE_SERVER", ("127.0.0.1:" + std::to_string(server_->port())).c_str(), 1);
  }
  // Waits for the server to finish first.
  const std::string& Request() {
    server_.reset();
    return request_;
  }
  std::string Path() {
    const std::string& r = Request();
    const size_t space = r.find(' ');
    return space == std::string::npos ? "" : r.substr(space + 1, r.find(' ', space + 1) - space - 1);
  }
  // The "data" field of the form, scrambled as sent.
  std::string Data() {
    const std::string& r = Request();
    const size_t at = r.find("\r\n\r\nid=2&data=");
    if (at == std::string::npos) return "";
    const size_t from = at + 14;
    return r.substr(from, r.find('&', from) - from);
  }
  // The payload fields, unscrambled.
  std::vector<std::string> Fields() {
    std::vector<std::string> out;
    std::string text = TEncrypt::DecryptXOR(Data());
    size_t from = 0;
    for (size_t bar; (bar = text.find('|', from)) != std::string::npos; from = bar + 1)
      out.push_back(text.substr(from, bar - from));
    out.push_back(text.substr(from));
    return out;
  }

 private:
  std::string request_;
  std::unique_ptr<LoopbackServer> server_;
};

class AppFixture : public TempHomeTest {
 protected:
  explicit AppFixture(std::string prefix) : TempHomeTest(std::move(prefix)) {}

  void SetUp() override {
    TempHomeTest::SetUp();
    if (HasFatalFailure()) return;
    if (!GLORBOIDZ_ALL_RESOURCES) GTEST_SKIP() << "the build embedded no game resources";
    platform::RegisterIncbinTable(glorboidz_embedded_files);
    ::unsetenv("GLORBOIDZ_SCORE_SERVER");
    TProfile::allShipsUnlocked = 0;
    game = TGlorboidGame::Create();
    ASSERT_NE(game, nullptr);
    TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
    registry = TResources::Create();
    for (const std::string& name : platform::IncbinNames()) {
      if (name.rfind("images/", 0) == 0) registry->AddImage(platform::INCBIN_PREFIX + name);
    }
    game->resources = registry;
    game->soundmanager->Resources = registry;
    game->controls = game->menucontrols;
  }
  void TearDown() override {
    TProfile::allShipsUnlocked = 0;
    TempHomeTest::TearDown();
  }

  std::string ProfileFile(const std::string& name) const {
    return Path("VennixGames/Glorboidz/profile_" + name + ".dat");
  }

  // Makes the profile current with its bindings, as choosing it does.
  std::shared_ptr<TProfile> UseProfile(const std::string& name) {
    game->profile = TProfile::Create(name, registry);
    game->setGameControls();
    return game->profile;
  }

  // The ids of the stack, bottom first.
  std::vector<int> Ids() const {
    std::vector<int> out;
    for (const auto& s : game->states) out.push_back(s == nullptr ? -1 : s->id);
    return out;
  }

  // A score server for this test, and the game pointed at it.
  ScoreServer& Serve(const std::string& reply) {
    server = std::make_unique<ScoreServer>(reply);
    game->ReadScoreServer();
    return *server;
  }

  // The game pointed at a port on 127.0.0.1 where nobody listens.
  void Refuse() {
    ::setenv("GLORBOIDZ_SCORE_SERVER", ("127.0.0.1:" + std::to_string(RefusedPort())).c_str(), 1);
    game->ReadScoreServer();
  }

  std::shared_ptr<TGameState> Top() const { return game->states.empty() ? nullptr : game->states.back(); }

  template <typename T>
  std::shared_ptr<T> TopAs() const {
    return std::dynamic_pointer_cast<T>(Top());
  }

  std::shared_ptr<TGlorboidGame> game;
  std::shared_ptr<TResources> registry;
  std::unique_ptr<ScoreServer> server;
};
