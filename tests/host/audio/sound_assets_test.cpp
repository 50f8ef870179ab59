/*
 * Checks the committed wave clips in the sounds folder under the resource root: their names, the
 * ids they cover, their length, loudness and total size. A file name is parsed into kind and id,
 * the folder is gathered into a map keyed by that pair, and the tests look ids up in it or load
 * the clips through the software mixer. The gathering raises expectations itself, so a badly named
 * or doubled clip fails whichever test reads the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "host/backend/software_mixer.h"
#include "host/resources/resources.h"

namespace host {
namespace {

struct SoundFile {
  std::string kind;  // "sfx" or "bgm"
  std::filesystem::path path;
};

struct SoundName {
  std::string kind;
  int id;
};

// "<sfx|bgm>_<id>_<lower-case name>.wav", or nothing for a name off the scheme.
std::optional<SoundName> ParseSoundName(const std::string& file) {
  const std::string suffix = ".wav";
  // The size test comes first so the subtraction cannot wrap below zero; a bare ".wav" is refused
  // too.
  if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
  const std::string stem = file.substr(0, file.size() - suffix.size());
  const size_t first = stem.find('_');
  // Without a first underscore this is npos as well, so the single npos test below covers both
  // being absent.
  const size_t second = first == std::string::npos ? first : stem.find('_', first + 1);
  if (second == std::string::npos || second == first + 1 || second + 1 == stem.size()) return {};
  const std::string kind = stem.substr(0, first);
  // In sfx_15_coin_pickup the underscores stand at 3 and 6: the id is the two characters from 4,
  // and all after 6 is the name, later underscores included.
  const std::string id = stem.substr(first + 1, second - first - 1);
  const std::string what = stem.substr(second + 1);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto plain = [&](char c) { return digit(c) || (c >= 'a' && c <= 'z') || c == '_'; };
  // Six digits at most keep the id within 999999, so std::stoi cannot go out of range. The id is
  // not empty here, since two underscores side by side were refused above.
  if ((kind != "sfx" && kind != "bgm") || id.size() > 6 || !std::all_of(id.begin(), id.end(), digit) ||
      !std::all_of(what.begin(), what.end(), plain)) {
    return {};
  }
  return SoundName{kind, std::stoi(id)};
}

// The committed clips by id and kind; a name off the naming scheme or an id used twice
// fails the test that reads them.
std::map<std::pair<std::string, int>, SoundFile> CommittedSounds() {
  std::map<std::pair<std::string, int>, SoundFile> sounds;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "sounds")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".wav") continue;
    const auto parsed = ParseSoundName(name);
    EXPECT_TRUE(parsed.has_value()) << name << " is off the naming scheme";
    if (!parsed) continue;
    const auto key = std::make_pair(parsed->kind, parsed->id);
    // Counted before the assignment, because operator[] would create the key. The key holds the
    // number, so ids 7 and 007 collide.
    EXPECT_EQ(sounds.count(key), 0u) << name << ": a second clip for one id";
    sounds[key] = {parsed->kind, entry.path()};
  }
  return sounds;
}

TEST(SoundAssets, NamingSchemeIsRead) {
  EXPECT_EQ(ParseSoundName("sfx_15_coin_pickup.wav")->id, 15);
  EXPECT_EQ(ParseSoundName("bgm_1_theme.wav")->kind, "bgm");
  for (const char* off : {"sfx_15.wav", "sfx__coin.wav", "fx_15_coin.wav", "sfx_1x_coin.wav", "sfx_15_Coin.wav",
                          "sfx_15_coin.ogg"}) {
    EXPECT_FALSE(ParseSoundName(off).has_value()) << off;
  }
}

TEST(SoundAssets, EverySoundTheGamePlaysHasAClip) {
  const auto sounds = CommittedSounds();
  const int played[] = {3,   15,  17,  200, 201, 202, 205, 209, 210, 211, 212, 221, 222, 223, 230, 231,
                        240, 506, 507, 508, 514, 515, 516, 551, 552, 553, 554, 555, 556, 557, 601, 602,
                        603, 604, 605, 606, 607, 608, 701, 702, 703, 710, 800};
  for (const int id : played) EXPECT_EQ(sounds.count({"sfx", id}), 1u) << "no clip for sound " << id;
}

TEST(SoundAssets, ClipsAreSmallAudibleMonoAndDocumented) {
  const auto sounds = CommittedSounds();
  // Without this an empty folder would pass, as the loop below would check nothing.
  ASSERT_FALSE(sounds.empty());
  std::ifstream readmeFile(Resources::Root() / "sounds" / "README.md");
  std::stringstream readme;
  readme << readmeFile.rdbuf();

  const SoftwareMixer mixer;
  uintmax_t bytes = 0;
  for (const auto& [key, sound] : sounds) {
    const std::string name = sound.path.filename().string();
    bytes += std::filesystem::file_size(sound.path);
    // The backquotes make the whole name match, not the tail of a longer one.
    EXPECT_NE(readme.str().find("`" + name + "`"), std::string::npos) << name << " is missing from README.md";
    const auto clip = mixer.LoadWav(sound.path);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->channels, 1) << name;
    const double seconds = static_cast<double>(clip->Frames()) / mixer.SampleRate();
    EXPECT_LE(seconds, sound.kind == "bgm" ? 10.0 : 1.5) << name;
    float peak = 0.0f;
    for (const float sample : clip->samples) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.3f) << name << " is too quiet to hear";
    EXPECT_LT(peak, 0.99f) << name << " clips";
  }
  EXPECT_LT(bytes, 1'500'000u);
}

}  // namespace
}  // namespace host
