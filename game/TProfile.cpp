/*
 * Keeps one player's settings as keyed text in a config file in the game folder, answers any key
 * the file lacks from a defaults table, and builds the twelve ship records from a fixed table.
 * Both constructors go through Open, which names the profile, points the file into the folder,
 * reads it and writes defaults into an empty one. The ships value is a twelve-character string
 * read by table position. getShipsRaw checks it, and the ship lists, image lists, unlocks and pod
 * milestones all read it through there. addPods, Unlock and setDefaults each end by writing the
 * file.
 */
#include "game/TProfile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/system.h"
#include "util/TEncrypt.h"

namespace {

// The brackets belong to each key's text. Lookups and writes use the whole string, and DEFAULTS
// names these same twelve constants.
const char* const KEY_FX = "[fx]";
const char* const KEY_BRAKE = "[key_brake]";
const char* const KEY_FIRE = "[key_fire]";
const char* const KEY_LEFT = "[key_left]";
const char* const KEY_RIGHT = "[key_right]";
const char* const KEY_THRUST = "[key_thrust]";
const char* const KEY_MUSIC = "[music]";
const char* const KEY_PASS = "[pass]";
const char* const KEY_PODS = "[pods]";
const char* const KEY_SHIPS = "[ships]";
const char* const KEY_SHOWHELP = "[showhelp]";
const char* const KEY_USER = "[user]";

struct KeyDefault {
  const char* key;
  const char* value;
};

// What a key reads as when a file that holds other keys lacks it.
const KeyDefault DEFAULTS[] = {
    {KEY_FX, "8"},       {KEY_BRAKE, "40"}, {KEY_FIRE, "90"},  {KEY_LEFT, "37"},
    {KEY_RIGHT, "39"},   {KEY_THRUST, "38"}, {KEY_MUSIC, "8"}, {KEY_PASS, ""},
    {KEY_PODS, "0"},     {KEY_SHIPS, "10000x010010"},           {KEY_SHOWHELP, "1"},
    {KEY_USER, ""},
};

// Fields in the order TShip::AddWeapon takes them: firing angle, delay, speed, muzzle angle.
struct Weapon {
  float angle, delay, speed, start;
};
// Forward flag, scale and nozzle angle, in the order TShip::AddExhaust takes them.
struct Exhaust {
  float forward, scale, start;
};
// One table row, handed to TShip::Create in field order. image and details are resource names
// looked up through the profile's resources.
struct ShipRow {
  const char* name;
  int dbid;
  const char* image;
  float mass, radius, acceleration, maxVelocity, reverseVelocity, turnSpeed, friction;
  std::vector<Weapon> weapons;
  std::vector<Exhaust> exhausts;
  const char* details;
};

// Position i is character i of every profile's ships value: the order binds
// the files. The server numbers are index + 2.
const ShipRow SHIP_TABLE[12] = {
    {"Avenger", 2, "incbin::images/ship_avenger.png", 3, 15, 0.8f, 10, -5, 3, 0.97f,
     {{0, 12, 18, 0}},
     {{1, 1, 180}, {0, 0.5f, 135}, {0, 0.5f, 225}},
     "incbin::images/ship_details_avenger.png"},
    {"Carrot", 3, "incbin::images/ship_carrot.png", 1, 10, 1.4f, 14, 0, 5, 0.99f,
     {{0, 20, 24, 0}},
     {{1, 1, 0}},
     "incbin::images/ship_details_carrot.png"},
    {"Harrier", 4, "incbin::images/ship_harrier.png", 4, 17, 0.6f, 10, 0, 2, 0.96f,
     {{0, 10, 16, 0}},
     {{1, 0.75f, 135}, {1, 0.75f, 225}},
     "incbin::images/ship_details_harrier.png"},
    {"I, Spaceship", 5, "incbin::images/ship_i.png", 4, 10, 1.0f, 12, -6, 3, 0.95f,
     {{0, 15, 20, 0}},
     {{1, 0.75f, 165}, {1, 0.75f, 195}, {0, 0.75f, 0}},
     "incbin::images/ship_details_ispaceship.png"},
    {"The Spruce", 6, "incbin::images/ship_tree.png", 2, 10, 1.4f, 14, -7, 4, 0.98f,
     {{0, 15, 24, 0}},
     {{1, 1, 180}},
     "incbin::images/ship_details_thegift.png"},
    {"Trident", 7, "incbin::images/ship_trident.png", 4, 20, 0.8f, 12, 0, 3, 0.97f,
     {{0, 20, 20, 30}, {0, 20, 20, 330}},
     {{1, 0.75f, 180}, {1, 0.75f, 120}, {1, 0.75f, 240}},
     "incbin::images/ship_details_trident.png"},
    {"Ulysses", 8, "incbin::images/ship_ulysses.png", 3, 15, 0.6f, 8, -4, 2, 0.96f,
     {{0, 10, 24, 0}},
     {{1, 1, 180}, {0, 1, 0}},
     "incbin::images/ship_details_ulysses.png"},
    {"Victory", 9, "incbin::images/ship_victor.png", 2, 15, 1.0f, 12, -12, 4, 0.98f,
     {{0, 15, 18, 0}},
     {{1, 1, 180}, {0, 0.75f, 165}, {0, 0.75f, 195}},
     "incbin::images/ship_details_victory.png"},
    {"Vulcan", 10, "incbin::images/ship_vulcan.png", 4, 17, 0.6f, 10, 0, 2, 0.97f,
     {{180, 10, 12, 180}},
     {{1, 1.5f, 180}},
     "incbin::images/ship_details_vulcan.png"},
    {"Warbird", 11, "incbin::images/ship_warbird.png", 3, 17, 0.8f, 10, -5, 3, 0.96f,
     {{10, 20, 18, 10}, {350, 20, 18, 350}},
     {{1, 0.75f, 165}, {1, 0.75f, 195}, {0, 0.75f, 0}},
     "incbin::images/ship_details_warbird.png"},
    {"Warhawk", 12, "incbin::images/ship_warhawk.png", 5, 20, 0.4f, 6, -6, 2, 0.95f,
     {{15, 15, 20, 15}, {345, 15, 20, 345}},
     {{1, 0.75f, 165}, {1, 0.75f, 195}, {0, 0.75f, 0}},
     "incbin::images/ship_details_warhawk.png"},
    {"Xyzzy", 13, "incbin::images/ship_xyzzy.png", 4, 15, 0.8f, 10, -5, 4, 0.97f,
     {{45, 20, 20, 45}, {315, 20, 20, 315}},
     {{1, 0.75f, 135}, {1, 0.75f, 225}, {0, 0.5f, 0}},
     "incbin::images/ship_details_xyzzy.png"},
};

// The text after the last slash or backslash.
std::string FilePart(const std::string& f) {
  // Both separators count, so a/b\profile_x.dat gives profile_x.dat, and a string with no
  // separator comes back whole.
  const size_t slash = f.find_last_of("/\\");
  return slash == std::string::npos ? f : f.substr(slash + 1);
}

// True when a ".." stands between separators of either kind: on the way to
// the disk "\" reads as "/", so a file called "profile_a\..\..\x.dat" in the
// folder would name a file outside it.
bool LeadsOutOfFolder(const std::string& f) {
  size_t start = 0;
  for (;;) {
    size_t end = f.find_first_of("/\\", start);
    // The whole segment is compared, so "..x" and "..." pass, and a segment with no separator
    // after it runs to the end of f. For "a/../b", "a" fails, then ".." from position 2 returns
    // true.
    if (f.compare(start, (end == std::string::npos ? f.size() : end) - start, "..") == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// The name between "profile_" and ".dat"; "" when there is no room for it.
std::string NameBetween(const std::string& file) {
  // The prefix itself is not checked: a name of at least 12 characters loses its first 8 and last
  // 4. So "profile_bob.dat" gives "bob" and "profile_.dat" gives "".
  if (file.size() < TProfile::PREFIX.size() + TProfile::EXT.size()) return "";
  return file.substr(TProfile::PREFIX.size(), file.size() - TProfile::PREFIX.size() - TProfile::EXT.size());
}

}  // namespace

std::shared_ptr<TProfile> TProfile::Create(const std::string& s, std::shared_ptr<TResources> r) {
  // The file name is built from the name, so "bob" opens "profile_bob.dat". A name holding a ".."
  // segment makes the profile memory-only in Open.
  return Open(s, PREFIX + s + EXT, std::move(r));
}

std::shared_ptr<TProfile> TProfile::CreateFromFile(const std::string& s, std::shared_ptr<TResources> r) {
  // The profile's name comes from the last path part, but the whole of s is joined to the folder
  // as the file name.
  return Open(NameBetween(FilePart(s)), s, std::move(r));
}

std::shared_ptr<TProfile> TProfile::Open(const std::string& n, const std::string& fileName,
                                         std::shared_ptr<TResources> r) {
  auto p = std::make_shared<TProfile>();
  p->name = n;
  p->resources = std::move(r);
  // Fetched once, so the same folder string serves both the file path and the memory-only test.
  const std::string folder = getDirectory();
  p->InitialiseConfigFile(folder + fileName);
  // Without a home there is no folder; a name that leads out of the folder
  // is nobody's profile file. Either way the profile lives in memory only and
  // never reaches the disk.
  p->memoryOnly = folder.empty() || LeadsOutOfFolder(fileName);
  p->ReadConfigFile();
  // No keys at all means a new or empty file, so every key is set and written. A file with only
  // some keys keeps them as they are, and Value fills the rest from DEFAULTS without writing.
  if (p->data->empty()) p->setDefaults();
  return p;
}

int TProfile::IsProfile(const std::string& f) {
  const std::string file = FilePart(f);
  // The match is case-sensitive, so "Profile_a.dat" or "profile_a.DAT" is not a profile.
  const bool prefixed = file.starts_with(PREFIX);
  const bool suffixed = file.ends_with(EXT);
  // The ".." test runs on the whole of f, so a ".." among the folders also rejects it.
  return prefixed && suffixed && !LeadsOutOfFolder(f) ? 1 : 0;
}

std::string TProfile::ProfileName(const std::string& s) {
  if (IsProfile(s) == 0) return "";
  return NameBetween(FilePart(s));
}

std::string TProfile::getDirectory() { return getGameDirectory(GAME_DIR); }

std::string TProfile::getFileNameOnly() const { return PREFIX + name + EXT; }

std::string TProfile::Value(const std::string& key) const {
  // Lookup order: the stored text, then the key's DEFAULTS entry, then "" for a key found in
  // neither.
  if (data) {
    auto it = data->find(key);
    if (it != data->end()) return it->second;
  }
  for (const auto& d : DEFAULTS) {
    if (key == d.key) return d.value;
  }
  return "";
}

int TProfile::IntValue(const std::string& key) const { return platform::ParseInt(Value(key)); }

// The sound takes the step as a gain of step / 10: a hand-edited 1000 would
// play a hundred times too loud, a negative step would play nothing.
int TProfile::VolumeValue(const std::string& key) const { return std::clamp(IntValue(key), 0, 10); }

void TProfile::SetInt(const std::string& key, int n) { SetValue(key, std::to_string(n)); }

int TProfile::getShowHelp() const { return IntValue(KEY_SHOWHELP); }
void TProfile::setShowHelp(int n) { SetInt(KEY_SHOWHELP, n); }
std::string TProfile::getUser() const { return Value(KEY_USER); }
void TProfile::setUser(const std::string& s) { SetValue(KEY_USER, s); }
std::string TProfile::getPassword() const { return TEncrypt::DecryptXOR(Value(KEY_PASS)); }
void TProfile::setPassword(const std::string& s) { SetValue(KEY_PASS, TEncrypt::EncryptXOR(s)); }
int TProfile::getKeyLeft() const { return IntValue(KEY_LEFT); }
void TProfile::setKeyLeft(int n) { SetInt(KEY_LEFT, n); }
int TProfile::getKeyRight() const { return IntValue(KEY_RIGHT); }
void TProfile::setKeyRight(int n) { SetInt(KEY_RIGHT, n); }
int TProfile::getKeyThrust() const { return IntValue(KEY_THRUST); }
void TProfile::setKeyThrust(int n) { SetInt(KEY_THRUST, n); }
int TProfile::getKeyBrake() const { return IntValue(KEY_BRAKE); }
void TProfile::setKeyBrake(int n) { SetInt(KEY_BRAKE, n); }
int TProfile::getKeyFire() const { return IntValue(KEY_FIRE); }
void TProfile::setKeyFire(int n) { SetInt(KEY_FIRE, n); }
int TProfile::getPods() const { return IntValue(KEY_PODS); }
void TProfile::setPods(int n) { SetInt(KEY_PODS, n); }
int TProfile::getVolumeMusic() const { return VolumeValue(KEY_MUSIC); }
void TProfile::setVolumeMusic(int n) { SetInt(KEY_MUSIC, n); }
int TProfile::getVolumeFX() const { return VolumeValue(KEY_FX); }
void TProfile::setVolumeFX(int n) { SetInt(KEY_FX, n); }
void TProfile::setShips(const std::string& s) { SetValue(KEY_SHIPS, s); }

int TProfile::addPods(int n) {
  const int p = getPods();
  // The bank stops at the ends of an Int, as the score does, rather than
  // wrapping round to a debt.
  const int total = static_cast<int>(std::clamp<int64_t>(int64_t{p} + n, INT_MIN, INT_MAX));
  setPods(total);
  // Saved here, so the new bank reaches the file without a separate save.
  WriteConfigFile();
  // Integer division counts milestones. With p = 40 and n = 15, 0 < 1, so it returns 1 if a '0'
  // remains. Several milestones crossed at once still give 1. While allShipsUnlocked, getShipsRaw
  // shows no '0', so the result is 0.
  if (p / POD_TARGET < total / POD_TARGET && getShipsRaw().find('0') != std::string::npos) return 1;
  return 0;
}

std::string TProfile::getShipsRaw() {
  const std::string raw = Value(KEY_SHIPS);
  // getShips and getShipImage index raw by all twelve table positions, so any other length is
  // replaced. The repair goes through setShips before the all-unlocked check.
  if (raw.size() != 12) {
    setShips(DEFAULT_SHIPS);
    return DEFAULT_SHIPS;
  }
  // Only reported, never stored, so the data keeps its real lock state.
  if (allShipsUnlocked != 0) return ALL_SHIPS;
  return raw;
}

std::vector<std::shared_ptr<TShip>> TProfile::getShips(const std::string& value) {
  const auto all = getShipsAll();
  const std::string raw = getShipsRaw();
  std::vector<std::shared_ptr<TShip>> out;
  for (size_t i = 0; i < all.size(); ++i) {
    // Characters other than "0", "1" and "x" in a hand-edited value match none of the three lists.
    if (std::string(1, raw[i]) == value) out.push_back(all[i]);
  }
  return out;
}

std::vector<platform::TImage> TProfile::getShipImage(const std::string& value) {
  const auto all = getShipImagesAll();
  const std::string raw = getShipsRaw();
  std::vector<platform::TImage> out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (std::string(1, raw[i]) == value) out.push_back(all[i]);
  }
  return out;
}

std::vector<platform::TImage> TProfile::getShipImagesAll() const {
  std::vector<platform::TImage> out;
  // An entry is null when the profile has no resources, so the list still has twelve entries.
  for (const auto& row : SHIP_TABLE) out.push_back(resources ? resources->GetImage(row.details) : nullptr);
  return out;
}

int TProfile::getShipIndex(const std::string& shipName) {
  const auto unlocked = getShipsUnlocked();
  for (size_t i = 0; i < unlocked.size(); ++i) {
    if (unlocked[i]->getName() == shipName) return static_cast<int>(i);
  }
  return 0;
}

void TProfile::Unlock(const std::vector<std::shared_ptr<TShip>>& list, int n) {
  // A negative count names no ship, like one beyond the list.
  if (n >= 0 && n < static_cast<int>(list.size())) {
    // The list holds fresh records, so the ship is found in the table by name. The twelve names
    // are distinct, so the search matches at most one position.
    const auto all = getShipsAll();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i]->getName() != list[static_cast<size_t>(n)]->getName()) continue;
      // Reached only with a non-empty list. While allShipsUnlocked no '0' or 'x' is reported, so
      // both lists are empty and ALL_SHIPS is never stored here.
      std::string raw = getShipsRaw();
      raw[i] = '1';
      setShips(raw);
      break;
    }
  }
  // Writes even when n named no ship.
  WriteConfigFile();
}

// n counts among the locked ships in table order. With DEFAULT_SHIPS, n = 0 is the Carrot.
void TProfile::UnlockShip(int n) { Unlock(getShipsLocked(), n); }

// DEFAULT_SHIPS holds one 'x', at position 5, so n = 0 unlocks the Trident.
void TProfile::UnlockSecretShip(int n) { Unlock(getShipsSecret(), n); }

std::vector<std::shared_ptr<TShip>> TProfile::getShipsAll() const {
  std::vector<std::shared_ptr<TShip>> ships;
  ships.reserve(12);
  for (const auto& row : SHIP_TABLE) {
    auto ship = TShip::Create(row.name, row.dbid, resources ? resources->GetImage(row.image) : nullptr, row.mass,
                              row.radius, row.acceleration, row.maxVelocity, row.reverseVelocity, row.turnSpeed,
                              row.friction);
    for (const auto& w : row.weapons) ship->AddWeapon(w.angle, w.delay, w.speed, w.start);
    for (const auto& e : row.exhausts) ship->AddExhaust(e.forward, e.scale, e.start);
    ships.push_back(ship);
  }
  return ships;
}

void TProfile::setDefaults() {
  // The same values as DEFAULTS, but stored as real keys, so the written file holds all twelve.
  setUser("");
  setPassword("");
  setKeyLeft(37);
  setKeyRight(39);
  setKeyThrust(38);
  setKeyBrake(40);
  setKeyFire(90);
  setPods(0);
  setVolumeFX(8);
  setVolumeMusic(8);
  setShips(DEFAULT_SHIPS);
  setShowHelp(1);
  WriteConfigFile();
}
