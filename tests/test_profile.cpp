// Player profiles and the ship table: exact file bytes, file-name rules, the
// ships value and its lists, unlocking, pod milestones and the hidden
// all-ships mode.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/TProfile.h"
#include "game/TShip.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "support/temp_home.h"
#include "util/TEncrypt.h"

namespace {

// Ship records become their names in the order given, so a list can be compared as plain strings
// and any order change is caught.
std::vector<std::string> Names(const std::vector<std::shared_ptr<TShip>>& ships) {
  std::vector<std::string> out;
  for (const auto& s : ships) out.push_back(s->getName());
  return out;
}

// The exact bytes a fresh profile writes: every key in brackets in sorted order, then its value,
// each line ending CRLF, with the empty pass and user values still taking a line of their own. The
// ships value holds one character per table ship: '1' unlocked, '0' locked, 'x' secret, so
// positions 0, 7 and 10 (Avenger, Victory, Warhawk) start unlocked and position 5 (Trident) starts
// secret.
const std::string NEW_PROFILE_BYTES =
    "[fx]\r\n8\r\n[key_brake]\r\n40\r\n[key_fire]\r\n90\r\n[key_left]\r\n37\r\n[key_right]\r\n39\r\n"
    "[key_thrust]\r\n38\r\n[music]\r\n8\r\n[pass]\r\n\r\n[pods]\r\n0\r\n[ships]\r\n10000x010010\r\n"
    "[showhelp]\r\n1\r\n[user]\r\n\r\n";

}  // namespace

// Each test gets its own temporary home, so profiles from one test never reach another.
class ProfileTest : public TempHomeTest {
 protected:
  ProfileTest() : TempHomeTest("glorboidz_profile_") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    // allShipsUnlocked is static and every profile reads it, even ones loaded later, so it is
    // cleared before and after each test; seeding fixes the random sequence each test starts from.
    TProfile::allShipsUnlocked = 0;
    platform::SeedRnd(7);
  }
  void TearDown() override {
    TProfile::allShipsUnlocked = 0;
    TempHomeTest::TearDown();
  }
  // The profile folder under the temporary home; FileOf puts the name between "profile_" and
  // ".dat" exactly as given.
  std::string Folder() const { return Path("VennixGames/Glorboidz"); }
  std::string FileOf(const std::string& n) const { return Folder() + "/profile_" + n + ".dat"; }

  // Creates "bob", sets the ships value and saves it, so a later Create("bob") reads the same
  // value back from disk.
  std::shared_ptr<TProfile> WithShips(const std::string& ships) {
    auto p = TProfile::Create("bob", nullptr);
    p->setShips(ships);
    p->WriteConfigFile();
    return p;
  }
};

// A default-constructed profile can build the table. DBId runs from 2 to 13 in table order, four
// ships have two guns, four have no reverse speed, and only Vulcan's gun points backwards at 180
// degrees.
TEST(ShipTable, TwelveShipsInTableOrderWithTheirRows) {
  TProfile p;
  const auto ships = p.getShipsAll();
  ASSERT_EQ(ships.size(), 12u);
  EXPECT_EQ(Names(ships),
            (std::vector<std::string>{"Avenger", "Carrot", "Harrier", "I, Spaceship", "The Spruce", "Trident",
                                      "Ulysses", "Victory", "Vulcan", "Warbird", "Warhawk", "Xyzzy"}));
  for (size_t i = 0; i < ships.size(); ++i) {
    EXPECT_EQ(ships[i]->DBId, static_cast<int>(i) + 2) << ships[i]->Name;
    const bool twoGuns = ships[i]->Name == "Trident" || ships[i]->Name == "Warbird" ||
                         ships[i]->Name == "Warhawk" || ships[i]->Name == "Xyzzy";
    EXPECT_EQ(ships[i]->Weapons.size(), twoGuns ? 2u : 1u) << ships[i]->Name;
    const bool noReverse = ships[i]->Name == "Carrot" || ships[i]->Name == "Harrier" ||
                           ships[i]->Name == "Trident" || ships[i]->Name == "Vulcan";
    EXPECT_EQ(ships[i]->ReverseVelocity == 0.0f, noReverse) << ships[i]->Name;
    for (const auto& w : ships[i]->Weapons) {
      EXPECT_EQ(w[TShip::WEAPON_LAST], 0.0f);
      EXPECT_EQ(w[TShip::WEAPON_ANGLE] == 180.0f, ships[i]->Name == "Vulcan") << ships[i]->Name;
    }
  }
  // One full row each, with the float values as the handling uses them.
  const TShip& warhawk = *ships[10];
  EXPECT_EQ(warhawk.Mass, 5.0f);
  EXPECT_EQ(warhawk.CollisionRadius, 20.0f);
  EXPECT_EQ(warhawk.Acceleration, 0.4f);
  EXPECT_EQ(warhawk.MaxVelocity, 6.0f);
  EXPECT_EQ(warhawk.ReverseVelocity, -6.0f);
  EXPECT_EQ(warhawk.TurnSpeed, 2.0f);
  EXPECT_EQ(warhawk.Friction, 0.95f);
  EXPECT_EQ(warhawk.Weapons[1], (TShip::WeaponRow{345, 15, 20, 345, 0}));
  ASSERT_EQ(warhawk.Exhausts.size(), 3u);
  EXPECT_EQ(warhawk.Exhausts[2], (TShip::ExhaustRow{0, 0.75f, 0}));
  EXPECT_EQ(ships[8]->Weapons[0], (TShip::WeaponRow{180, 10, 12, 180, 0}));
  ASSERT_EQ(ships[1]->Exhausts.size(), 1u);
  EXPECT_EQ(ships[1]->Exhausts[0], (TShip::ExhaustRow{1, 1, 0}));
  EXPECT_EQ(ships[5]->Weapons[0], (TShip::WeaponRow{0, 20, 20, 30, 0}));
  EXPECT_EQ(ships[11]->Exhausts[2], (TShip::ExhaustRow{0, 0.5f, 0}));
  // Every call builds new records.
  EXPECT_NE(p.getShipsAll()[0], ships[0]);
}

// Ship images are looked up in the profile's registry by file name. Ship 4 (The Spruce) takes the
// hull entry and index 4 of the detail images takes the details entry; a ship or detail picture
// with no entry comes back null rather than failing.
TEST(ShipTable, PicturesComeFromTheRegistry) {
  auto r = TResources::Create();
  auto hull = platform::LoadImage(platform::CreatePixmap(4, 4));
  auto details = platform::LoadImage(platform::CreatePixmap(8, 8));
  r->resources.insert_or_assign("incbin::images/ship_tree.png", TResources::Entry(hull));
  r->resources.insert_or_assign("incbin::images/ship_details_thegift.png", TResources::Entry(details));
  TProfile p;
  p.resources = r;
  const auto ships = p.getShipsAll();
  EXPECT_EQ(ships[4]->Image, hull);
  EXPECT_EQ(ships[0]->Image, nullptr);
  const auto images = p.getShipImagesAll();
  ASSERT_EQ(images.size(), 12u);
  EXPECT_EQ(images[4], details);
  EXPECT_EQ(images[7], nullptr);
}

// Creating a profile writes its file at once. A second Create of the same name reads that file
// instead of resetting it, and CreateFromFile recovers the name from the file name and reaches the
// same path.
TEST_F(ProfileTest, NewProfileIsWrittenAtOnceWithItsDefaults) {
  auto p = TProfile::Create("bob", nullptr);
  EXPECT_EQ(p->getName(), "bob");
  EXPECT_EQ(p->getFileNameOnly(), "profile_bob.dat");
  EXPECT_EQ(Slurp(FileOf("bob")), NEW_PROFILE_BYTES);
  // It holds a reversibly scrambled password: only its owner may read it.
  EXPECT_EQ(ModeOf(Folder()), 0700);
  EXPECT_EQ(ModeOf(Path("VennixGames")), 0700);
  EXPECT_EQ(ModeOf(FileOf("bob")), 0600);
  EXPECT_EQ(p->getKeyFire(), 90);
  EXPECT_EQ(p->getShowHelp(), 1);
  EXPECT_EQ(p->getPassword(), "");

  // An existing file is opened, not reset.
  p->setPods(12);
  p->WriteConfigFile();
  EXPECT_EQ(TProfile::Create("bob", nullptr)->getPods(), 12);
  auto again = TProfile::CreateFromFile("profile_bob.dat", nullptr);
  EXPECT_EQ(again->getName(), "bob");
  EXPECT_EQ(again->getPods(), 12);
  EXPECT_EQ(again->file, p->file);
}

// A file with a key but no value is replaced whole by the default bytes. A file whose keys carry
// values keeps them and is not rewritten, as the next case shows.
TEST_F(ProfileTest, FileHoldingOnlyAKeyGetsTheDefaults) {
  platform::CreateDir(Folder(), true);
  Spit(FileOf("ann"), "[pods]\r\n");
  TProfile::CreateFromFile("profile_ann.dat", nullptr);
  EXPECT_EQ(Slurp(FileOf("ann")), NEW_PROFILE_BYTES);
}

// Only fx and pods are present; every other getter falls back to its default, and the unlocked
// list follows from the default ships value.
TEST_F(ProfileTest, MissingKeyOfAHandEditedFileReadsAsItsDefault) {
  platform::CreateDir(Folder(), true);
  const std::string truncated = "[fx]\r\n3\r\n[pods]\r\n7\r\n";
  Spit(FileOf("cut"), truncated);
  auto p = TProfile::Create("cut", nullptr);
  EXPECT_EQ(p->getVolumeFX(), 3);
  EXPECT_EQ(p->getPods(), 7);
  EXPECT_EQ(p->getKeyLeft(), 37);
  EXPECT_EQ(p->getKeyRight(), 39);
  EXPECT_EQ(p->getKeyThrust(), 38);
  EXPECT_EQ(p->getKeyBrake(), 40);
  EXPECT_EQ(p->getKeyFire(), 90);
  EXPECT_EQ(p->getVolumeMusic(), 8);
  EXPECT_EQ(p->getShowHelp(), 1);
  EXPECT_EQ(p->getUser(), "");
  EXPECT_EQ(p->getPassword(), "");
  EXPECT_EQ(p->getShipsRaw(), "10000x010010");
  EXPECT_EQ(Names(p->getShipsUnlocked()), (std::vector<std::string>{"Avenger", "Victory", "Warhawk"}));
  // Reading the defaults does not rewrite the file.
  EXPECT_EQ(Slurp(FileOf("cut")), truncated);
}

// A profile file name needs the lowercase "profile_" prefix and the ".dat" suffix on its last path
// component, with either slash as separator; the name is what lies between, and it is empty for
// anything that is not a profile. Any ".." component rejects the name, while "profile_..dat"
// passes because its name is a single dot and not a ".." component.
TEST_F(ProfileTest, FileNameRules) {
  struct Case {
    std::string file;
    int isProfile;
    std::string name;
  };
  const Case cases[] = {
      {"profile_bob.dat", 1, "bob"},
      {"C:\\x\\profile_bob.dat", 1, "bob"},
      {"/home/a/VennixGames/Glorboidz/profile_zz9.dat", 1, "zz9"},
      {"profile_.dat", 1, ""},
      {"Profile_bob.dat", 0, ""},
      {"profile_bob.DAT", 0, ""},
      {"profile_bob.dat.bak", 0, ""},
      {"profile_bob.dat\\", 0, ""},
      {"readme.txt", 0, ""},
      {"profile.dat", 0, ""},
      {"", 0, ""},
      // Names that would lead out of the folder, "\" being read as "/".
      {"profile_a\\..\\..\\..\\profile_esc.dat", 0, ""},
      {"..\\profile_up.dat", 0, ""},
      {"profile_a/../profile_b.dat", 0, ""},
      {"profile_..dat", 1, "."},
      {"profile_a\\profile_b.dat", 1, "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TProfile::IsProfile(c.file), c.isProfile) << c.file;
    EXPECT_EQ(TProfile::ProfileName(c.file), c.name) << c.file;
  }
}

// getShipIndex counts positions in the unlocked list: Warhawk is third after Avenger and Victory,
// so 2. A ship outside that list, such as the secret Trident, gives 0. With 'z' at position 10,
// Warhawk is in no list: 2 unlocked, 9 locked, no secret.
TEST_F(ProfileTest, ShipsValueGivesTheThreeLists) {
  auto p = WithShips("10000x010010");
  EXPECT_EQ(Names(p->getShipsUnlocked()), (std::vector<std::string>{"Avenger", "Victory", "Warhawk"}));
  EXPECT_EQ(Names(p->getShipsLocked()),
            (std::vector<std::string>{"Carrot", "Harrier", "I, Spaceship", "The Spruce", "Ulysses", "Vulcan",
                                      "Warbird", "Xyzzy"}));
  EXPECT_EQ(Names(p->getShipsSecret()), (std::vector<std::string>{"Trident"}));
  EXPECT_EQ(p->getShipIndex("Warhawk"), 2);
  EXPECT_EQ(p->getShipIndex("Trident"), 0);
  EXPECT_EQ(p->getShipImagesUnlocked().size(), 3u);
  EXPECT_EQ(p->getShipImagesLocked().size(), 8u);

  // A stray character hides its ship from every list.
  p->setShips("1000000100z0");
  EXPECT_EQ(Names(p->getShipsUnlocked()), (std::vector<std::string>{"Avenger", "Victory"}));
  EXPECT_EQ(p->getShipsLocked().size(), 9u);
  EXPECT_TRUE(p->getShipsSecret().empty());
  EXPECT_EQ(p->getShipIndex("Warhawk"), 0);
}

// Any length other than twelve reads as the default, but the file keeps the bad value until the
// profile is saved again.
TEST_F(ProfileTest, ShipsValueOfTheWrongLengthReadsAsTheDefault) {
  for (const std::string bad : {"10000x01001", "10000x0100101", "", "1"}) {
    auto p = WithShips(bad);
    EXPECT_EQ(p->getShipsRaw(), "10000x010010") << bad;
    EXPECT_EQ(p->GetValue("[ships]"), "10000x010010") << bad;
    // Replaced in memory only; the next save writes the default.
    EXPECT_EQ(TProfile::Create("bob", nullptr)->GetValue("[ships]"), bad);
  }
}

// UnlockShip(n) counts only the locked ships: 0 turns Carrot at position 1. UnlockSecretShip(0)
// turns the first 'x'. After both, seven ships are still locked, so 6 names Xyzzy, the last one.
TEST_F(ProfileTest, UnlockingTurnsTheRightCharacter) {
  auto p = WithShips("10000x010010");
  p->UnlockShip(0);
  EXPECT_EQ(p->getShipsRaw(), "11000x010010");
  p->UnlockSecretShip(0);
  EXPECT_EQ(p->getShipsRaw(), "110001010010");
  // Both save at once.
  EXPECT_EQ(TProfile::Create("bob", nullptr)->getShipsRaw(), "110001010010");

  // The last locked ship, then counts that name no ship: nothing changes,
  // but the file is still written.
  p->UnlockShip(6);
  EXPECT_EQ(p->getShipsRaw(), "110001010011");
  // With nothing left locked, and for 100 and -1, the value stays the same, yet the raised pod
  // count still reaches the file.
  for (int n : {6, 100, -1}) {
    p->setPods(n + 1000);
    p->UnlockShip(n);
    EXPECT_EQ(p->getShipsRaw(), "110001010011") << n;
    EXPECT_EQ(TProfile::Create("bob", nullptr)->getPods(), n + 1000) << n;
  }
  p->UnlockSecretShip(0);
  EXPECT_EQ(p->getShipsRaw(), "110001010011");
}

// addPods answers 1 at most once per call, and only while some ship is still '0'; a remaining 'x'
// does not count. The cases fit a milestone at each multiple of 50: 40+30 passes 50, 50+49 passes
// none, 99+51 passes 100 and 150 but answers once, 49+1 lands on 50. The new total is always
// saved.
TEST_F(ProfileTest, PodsAnswerOnceForEachMilestoneGameWhileAShipIsLocked) {
  struct Case {
    int before, add;
    std::string ships;
    int answer, after;
  };
  const Case cases[] = {
      {40, 30, "10000x010010", 1, 70},  {40, 5, "10000x010010", 0, 45},  {40, 120, "10000x010010", 1, 160},
      {49, 1, "10000x010010", 1, 50},   {50, 49, "10000x010010", 0, 99}, {99, 51, "10000x010010", 1, 150},
      {40, 30, "11111x111111", 0, 70},  {0, 0, "10000x010010", 0, 0},
      // The bank stops at the largest Int, as the score does.
      {2147483647, 5, "10000x010010", 0, 2147483647},  {2147483000, 1000, "10000x010010", 1, 2147483647},
  };
  for (const auto& c : cases) {
    auto p = WithShips(c.ships);
    p->setPods(c.before);
    EXPECT_EQ(p->addPods(c.add), c.answer) << c.before << "+" << c.add << " " << c.ships;
    EXPECT_EQ(TProfile::Create("bob", nullptr)->getPods(), c.after);
  }
}

// In this mode every list is full and indexes follow table order (Warhawk is 10). Unlocking and
// pods change nothing in the stored value, and addPods answers 0 even though 40+30 passes 50.
TEST_F(ProfileTest, AllShipsUnlockedNeverChangesTheFile) {
  auto p = WithShips("10000x010010");
  TProfile::allShipsUnlocked = 1;
  EXPECT_EQ(p->getShipsUnlocked().size(), 12u);
  EXPECT_TRUE(p->getShipsLocked().empty());
  EXPECT_TRUE(p->getShipsSecret().empty());
  p->UnlockShip(0);
  p->setPods(40);
  EXPECT_EQ(p->addPods(30), 0);
  EXPECT_EQ(p->GetValue("[ships]"), "10000x010010");
  EXPECT_NE(Slurp(FileOf("bob")).find("[ships]\r\n10000x010010\r\n"), std::string::npos);
  EXPECT_EQ(p->getShipIndex("Warhawk"), 10);

  // A stored value of the wrong length answers the default once, then all ships.
  p->setShips("1");
  EXPECT_EQ(p->getShipsRaw(), "10000x010010");
  EXPECT_EQ(p->getShipsRaw(), "111111111111");
  // Profiles loaded later see it too.
  EXPECT_EQ(TProfile::Create("eve", nullptr)->getShipsUnlocked().size(), 12u);
}

// A hand-edited volume reaches the sound as a step of 0 to 10; the file keeps
// what was written there.
TEST_F(ProfileTest, VolumesReadAsStepsOfZeroToTen) {
  // The stored text is clamped to the range 0 to 10 on reading; a save writes the text back
  // unchanged, so the file bytes survive.
  struct Case {
    std::string stored;
    int step;
  };
  const Case cases[] = {{"1000", 10}, {"11", 10}, {"10", 10}, {"7", 7}, {"0", 0}, {"-5", 0}, {"$ff", 10}};
  platform::CreateDir(Folder(), true);
  for (const auto& c : cases) {
    const std::string bytes = "[fx]\r\n" + c.stored + "\r\n[music]\r\n" + c.stored + "\r\n";
    Spit(FileOf("loud"), bytes);
    auto p = TProfile::Create("loud", nullptr);
    EXPECT_EQ(p->getVolumeFX(), c.step) << c.stored;
    EXPECT_EQ(p->getVolumeMusic(), c.step) << c.stored;
    p->WriteConfigFile();
    EXPECT_EQ(Slurp(FileOf("loud")), bytes) << c.stored;
  }
}

// A file whose name leads out of the folder is no profile: it is not listed,
// and opening it anyway reads and writes nothing anywhere.
TEST_F(ProfileTest, ANameThatLeadsOutOfTheFolderIsNoProfile) {
  // The escaping name is written as one file inside the folder, with backslashes in its name. The
  // listing returns it, but IsProfile rejects it. Opening it reads pods 0 instead of its 9, and
  // saving, unlocking and deleting touch neither that file nor any place outside, while addPods
  // still works in memory (5+50 passes 50).
  platform::CreateDir(Folder() + "/profile_a", true);
  const std::string escape = "profile_a\\..\\..\\..\\profile_esc.dat";
  Spit(Folder() + "/" + escape, "[pods]\r\n9\r\n");
  Spit(FileOf("bob"), NEW_PROFILE_BYTES);
  std::vector<std::string> listed;
  for (const auto& f : platform::LoadDir(TProfile::getDirectory())) {
    if (TProfile::IsProfile(f) != 0) listed.push_back(TProfile::ProfileName(f));
  }
  EXPECT_EQ(listed, std::vector<std::string>{"bob"});

  auto p = TProfile::CreateFromFile(escape, nullptr);
  EXPECT_EQ(p->getPods(), 0);
  p->setPods(5);
  p->WriteConfigFile();
  EXPECT_EQ(p->addPods(50), 1);
  p->UnlockShip(0);
  p->DeleteConfigFile();
  EXPECT_FALSE(platform::PathExists(Path("profile_esc.dat")));
  EXPECT_EQ(Slurp(Folder() + "/" + escape), "[pods]\r\n9\r\n");
  EXPECT_EQ(platform::LoadDir(Folder()), (std::vector<std::string>{"profile_a", escape, "profile_bob.dat"}));
  EXPECT_TRUE(platform::LoadDir(Folder() + "/profile_a").empty());
  // A profile named so that its file would lie outside goes nowhere either.
  TProfile::Create("a\\..\\..\\..\\out", nullptr)->WriteConfigFile();
  EXPECT_FALSE(platform::PathExists(Path("out.dat")));
  EXPECT_EQ(platform::LoadDir(dir_), std::vector<std::string>{"VennixGames"});
}

// The file name of a long profile name fits the 255 bytes a name may have,
// and so must the temporary file the save writes first.
TEST_F(ProfileTest, AVeryLongNameIsSaved) {
  // "profile_" and ".dat" take 12 bytes, so the file name is exactly 255 bytes. The folder ends up
  // holding only that file, so no temporary file is left behind.
  const std::string name(255 - 12, 'n');
  auto p = TProfile::Create(name, nullptr);
  EXPECT_EQ(Slurp(FileOf(name)), NEW_PROFILE_BYTES);
  EXPECT_EQ(p->addPods(7), 0);
  EXPECT_EQ(TProfile::Create(name, nullptr)->getPods(), 7);
  EXPECT_EQ(platform::LoadDir(Folder()), std::vector<std::string>{"profile_" + name + ".dat"});
}

// With no home folder known (no HOME, no HOMEPATH, an account without an
// entry) the game says so once and keeps its profiles in memory: defaults,
// changes that last the run, and nothing made in the current folder.
TEST_F(ProfileTest, WithoutAHomeProfilesLiveInMemoryOnly) {
  // The test needs an account with no passwd entry. As root the child switches to this uid;
  // otherwise it runs only when its own uid has no entry.
  constexpr uid_t NOBODY_KNOWN = 4242421;
  const bool root = ::geteuid() == 0;
  if (!root && ::getpwuid(::getuid()) != nullptr) GTEST_SKIP() << "the account has an entry and we cannot leave it";
  if (root && ::getpwuid(NOBODY_KNOWN) != nullptr) GTEST_SKIP() << "uid " << NOBODY_KNOWN << " has an entry";
  const std::string cwd = Path("cwd");
  // Both folders are opened up so the switched uid can enter cwd and could write there; an empty
  // cwd afterwards then shows the profile made no file, not that writing was refused.
  ASSERT_TRUE(platform::CreateDir(cwd));
  ::chmod(cwd.c_str(), 0777);
  ::chmod(dir_.c_str(), 0755);
  std::string said;
  // The child runs the steps with HOME and HOMEPATH removed and returns a distinct code for each
  // failing step. Its output is captured so the warning can be counted once.
  int result = RunInChild(
      [&] {
        ::unsetenv("HOME");
        ::unsetenv("HOMEPATH");
        if (root && ::setuid(NOBODY_KNOWN) != 0) return 100;
        if (::chdir(cwd.c_str()) != 0) return 101;
        if (!TProfile::getDirectory().empty()) return 1;
        auto p = TProfile::Create("bob", nullptr);
        if (p->getPods() != 0 || p->getVolumeFX() != 8) return 2;
        p->setPods(40);
        p->WriteConfigFile();
        if (p->addPods(20) != 1 || p->getPods() != 60) return 3;
        // A second profile opened by file name finds nothing stored and starts from the defaults.
        if (TProfile::CreateFromFile("profile_bob.dat", nullptr)->getPods() != 0) return 4;
        p->DeleteConfigFile();
        return 0;
      },
      said);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Occurrences(said, "Glorboidz:"), 1) << said;
  EXPECT_EQ(Occurrences(said, "no home folder"), 1) << said;
  EXPECT_TRUE(platform::LoadDir(cwd).empty());
  EXPECT_EQ(platform::LoadDir(dir_), std::vector<std::string>{"cwd"});
}

// Setters change memory only: the file still holds the new-profile bytes until WriteConfigFile.
// Key 300 and music -2 are kept as given, and the raw music value is "-2".
TEST_F(ProfileTest, ValuesStayInMemoryUntilSaved) {
  auto p = TProfile::Create("bob", nullptr);
  p->setShowHelp(0);
  p->setUser("Pilot One");
  p->setKeyFire(300);
  p->setVolumeMusic(-2);
  EXPECT_EQ(Slurp(FileOf("bob")), NEW_PROFILE_BYTES);
  EXPECT_EQ(p->getShowHelp(), 0);
  EXPECT_EQ(p->getKeyFire(), 300);
  EXPECT_EQ(p->GetValue("[music]"), "-2");
  p->WriteConfigFile();
  auto q = TProfile::Create("bob", nullptr);
  EXPECT_EQ(q->getShowHelp(), 0);
  EXPECT_EQ(q->getUser(), "Pilot One");

  // The password is stored scrambled, differently every time.
  p->setPassword("secret");
  const std::string first = p->GetValue("[pass]");
  p->setPassword("secret");
  const std::string second = p->GetValue("[pass]");
  EXPECT_EQ(first.size(), 24u);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.find("secret"), std::string::npos);
  EXPECT_EQ(p->getPassword(), "secret");
  EXPECT_EQ(TEncrypt::DecryptXOR(first), "secret");

  // A non-numeric value reads as 0.
  p->SetValue("[key_left]", "left");
  EXPECT_EQ(p->getKeyLeft(), 0);
}
