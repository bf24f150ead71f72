// One player's profile: a settings file named after the player, holding the
// ship's key bindings, the two volumes, the banked power pods, the lock state
// of the twelve ships, the help flag and the score-service credentials. It
// also builds the ship table, whose order is the order of the ships value.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/TShip.h"
#include "platform/types.h"
#include "util/TConfigFile.h"
#include "util/TResources.h"

class TProfile : public TConfigFile {
 public:
  static constexpr int POD_TARGET = 50;
  inline static const std::string EXT = ".dat";
  inline static const std::string PREFIX = "profile_";
  inline static const std::string GAME_DIR = "Glorboidz";
  // "1" unlocked, "0" locked until a pod milestone, "x" the secret ship,
  // unlocked by a login to the score service; one character per ship.
  inline static const std::string DEFAULT_SHIPS = "10000x010010";
  inline static const std::string ALL_SHIPS = "111111111111";

  // Set for the hidden score-service user name; never cleared during the
  // run. While set every profile reports all ships unlocked, and no file
  // changes because of it.
  inline static int allShipsUnlocked = 0;

  std::string name = "default";
  // Where the ship table fetches its pictures.
  std::shared_ptr<TResources> resources;

  // The profile called s; a new or empty file gets the defaults, written at once.
  static std::shared_ptr<TProfile> Create(const std::string& s, std::shared_ptr<TResources> r);
  // The profile stored in s, a bare file name as listed in the folder.
  static std::shared_ptr<TProfile> CreateFromFile(const std::string& s, std::shared_ptr<TResources> r);
  // 1 when the file name part of f is "profile_" + anything + ".dat", case
  // included, and f holds no ".." part (with "\" read as "/" it would lead
  // out of the folder).
  static int IsProfile(const std::string& f);
  // The name between prefix and extension, "" for other file names.
  static std::string ProfileName(const std::string& s);
  // The profile folder, ending with "\", created on every call.
  static std::string getDirectory();

  std::string getFileNameOnly() const;
  int getShowHelp() const;
  void setShowHelp(int n);
  const std::string& getName() const { return name; }
  std::string getUser() const;
  void setUser(const std::string& s);
  // The password unscrambled; stored scrambled, differently on every call.
  std::string getPassword() const;
  void setPassword(const std::string& s);
  int getKeyLeft() const;
  void setKeyLeft(int n);
  int getKeyRight() const;
  void setKeyRight(int n);
  int getKeyThrust() const;
  void setKeyThrust(int n);
  int getKeyBrake() const;
  void setKeyBrake(int n);
  int getKeyFire() const;
  void setKeyFire(int n);
  int getPods() const;
  void setPods(int n);
  // Banks n pods (stopping at the largest Int) and saves; 1 when a multiple
  // of POD_TARGET was crossed while a ship is still locked.
  int addPods(int n);
  // Steps 0 to 10, whatever a hand-edited file holds (the file keeps it).
  int getVolumeMusic() const;
  void setVolumeMusic(int n);
  int getVolumeFX() const;
  void setVolumeFX(int n);
  void setShips(const std::string& s);

  // The detail pictures of the ships whose character is value, in table order.
  std::vector<platform::TImage> getShipImage(const std::string& value);
  std::vector<platform::TImage> getShipImagesLocked() { return getShipImage("0"); }
  std::vector<platform::TImage> getShipImagesUnlocked() { return getShipImage("1"); }
  std::vector<platform::TImage> getShipImagesAll() const;
  // New ship records for the ships whose character is value, in table order.
  std::vector<std::shared_ptr<TShip>> getShips(const std::string& value);
  std::vector<std::shared_ptr<TShip>> getShipsLocked() { return getShips("0"); }
  std::vector<std::shared_ptr<TShip>> getShipsSecret() { return getShips("x"); }
  std::vector<std::shared_ptr<TShip>> getShipsUnlocked() { return getShips("1"); }
  // The ships value as the game sees it: a value of the wrong length is
  // replaced by DEFAULT_SHIPS (in memory); ALL_SHIPS while allShipsUnlocked.
  std::string getShipsRaw();
  // Position of the named ship among the unlocked ones; 0 when it is not there.
  int getShipIndex(const std::string& shipName);
  // Unlock the n-th locked (or secret) ship, then save in every case.
  void UnlockShip(int n);
  void UnlockSecretShip(int n);
  // The twelve ships, built afresh on every call.
  std::vector<std::shared_ptr<TShip>> getShipsAll() const;
  void setDefaults();

 private:
  // The profile named n kept in fileName, a name in the profile folder.
  static std::shared_ptr<TProfile> Open(const std::string& n, const std::string& fileName,
                                        std::shared_ptr<TResources> r);
  // The stored value, or the key's default when a hand-edited or truncated
  // file lacks it.
  std::string Value(const std::string& key) const;
  int IntValue(const std::string& key) const;
  int VolumeValue(const std::string& key) const;
  void SetInt(const std::string& key, int n);
  void Unlock(const std::vector<std::shared_ptr<TShip>>& list, int n);
};
