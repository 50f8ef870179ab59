/*
 * Tests the save file from both ends: a SaveData store writes it, and the tests take the bytes
 * apart, damage them or build them by hand before another store loads them. The text is
 * compressed, then encrypted, and the checksum covers the encrypted bytes. A file starts with a
 * version and a header length, followed by time, progress, device name, checksum and payload
 * length, with the payload last. A reader must use the writer's key, and a load that fails must
 * leave the reader's tree as it was. The rest covers path rules, version comparison and a writer
 * killed while saving.
 */
#include "lib/utility/samples/save/save_data.h"

#include <gtest/gtest.h>
#include <liblzf/lzf.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>

#include "host/device/application.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/samples/save/save_utilities.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Examples::Save::Morsk {
namespace {

using State = SaveData::SaveDataState;
using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, not an error, so callers check the size or
// the content.
Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A fresh file each time: truncating a file in place makes some file systems flush it
// to disk on close, which turns the many small writes below into seconds.
void WriteAll(const std::string& path, const Bytes& bytes) {
  std::filesystem::remove(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes, lowest first: 07 00 00 00 gives 7. The top byte is cast before the shift,
// because shifting it as a signed int could overflow. There is no bounds check, so at + 3 must lie
// inside the buffer.
uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A save file as the format lays it out, around any text: for content no store would write.
// The key text is one character long, so every "{n}" of the default salt is "1".
Bytes ForgedFile(const std::string& json) {
  const std::string key = "k", salt = "1,1,1,1,1,1,1,1";
  // One derivation yields both secrets: the first 16 bytes are the cipher key and the last 16 the
  // initialization vector.
  unsigned char material[32];
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(key.data(), 1, reinterpret_cast<const unsigned char*>(salt.data()),
                              static_cast<int>(salt.size()), 100, EVP_sha1(), 32, material),
            1);
  // The text is preceded by a UTF-8 byte order mark, which is compressed and encrypted along with
  // it.
  Bytes plain = {0xEF, 0xBB, 0xBF};
  plain.insert(plain.end(), json.begin(), json.end());
  // Data that does not compress grows a little, and lzf_compress returns 0 when the output does
  // not fit. The extra room prevents that: 160 bytes of text get 160 + 10 + 64 = 234.
  Bytes compressed(plain.size() + plain.size() / 16 + 64);
  compressed.resize(lzf_compress(plain.data(), static_cast<unsigned>(plain.size()), compressed.data(),
                                 static_cast<unsigned>(compressed.size())));
  // CBC padding adds between 1 and 16 bytes, so one more block is always enough.
  Bytes payload(compressed.size() + 16);
  int written = 0, last = 0;
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, material, material + 16);
  EVP_EncryptUpdate(context, payload.data(), &written, compressed.data(), static_cast<int>(compressed.size()));
  EVP_EncryptFinal_ex(context, payload.data() + written, &last);
  EVP_CIPHER_CTX_free(context);
  // Update and Final each report what they wrote; the sum is the true length, and the unused tail
  // must not enter the checksum.
  payload.resize(static_cast<size_t>(written + last));
  const auto version = SaveUtilities::SerializeVersion(SaveData::FormatVersion);
  Bytes file(version.begin(), version.end());
  // The checksum is taken over the encrypted payload, so it can be tested before anything is
  // decrypted.
  const Bytes header = SaveUtilities::SerializeHeader(0, 0, "forge", SaveUtilities::CalculateMD5Hash(payload),
                                                      static_cast<int32_t>(payload.size()));
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), payload.begin(), payload.end());
  return file;
}

class SaveDataTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name = "slot.sav") const { return (dir_ / name).string(); }
  test_support::TempDir dir_;
  host::LogCapture log_;
};

TEST_F(SaveDataTest, NewStoreRoundTripsAsEmptyObjectWithTheDocumentedLayout) {
  SaveData store(Path(), "secret");
  store.Progress(7);
  store.Save();
  const Bytes file = ReadAll(Path());
  // 56 bytes is the size of a file with an empty name and no payload. The assertion keeps the
  // reads of the fixed fields inside the buffer.
  ASSERT_GE(file.size(), 56u);
  const uint32_t n = U32(file, 16);
  EXPECT_EQ(U32(file, 0), 1u);
  // The header length counts from offset 8, after the version and the length field itself, up to
  // the payload at 56 + n: that is 48 + n.
  EXPECT_EQ(U32(file, 4), 48 + n);
  EXPECT_EQ(U32(file, 12), 7u);
  const uint32_t length = U32(file, 52 + n);
  EXPECT_EQ(file.size(), 56 + n + length);
  // The cipher works in blocks of 16 bytes, so the encrypted length is always a multiple of 16.
  EXPECT_EQ(length % 16, 0u);
  const Bytes payload(file.begin() + 56 + n, file.end());
  // The checksum is stored as 32 characters of text right after the name, from 20 + n up to 52 +
  // n.
  EXPECT_EQ(std::string(file.begin() + 20 + n, file.begin() + 52 + n), SaveUtilities::CalculateMD5Hash(payload));

  SaveData reader(Path(), "secret");
  // Set before the load to show that loading replaces the tree and does not merge into it.
  reader.Set("stale", 1);
  EXPECT_EQ(reader.Load(), State::OK);
  EXPECT_EQ(reader.ToString(), "{}");
  EXPECT_EQ(reader.Progress(), 7u);
  EXPECT_EQ(reader.Timestamp(), store.Timestamp());
  EXPECT_EQ(reader.DeviceName(), store.DeviceName());
}

TEST_F(SaveDataTest, DottedPathsCreateLevelsAndNumbersReadBackAsInt64OrDouble) {
  SaveData store(Path(), "k");
  store.Set("a.b", 1);
  store.Set("f", 2.5f);
  // A root key with the same last part as the paths: Get("x.b") must give nothing when level x is
  // missing, not fall back to this b.
  store.Set("b", "root b");
  store.Save();
  SaveData reader(Path(), "k");
  ASSERT_EQ(reader.Load(), State::OK);
  const auto ab = reader.Get("a.b");
  ASSERT_TRUE(ab.has_value());
  EXPECT_TRUE(ab->is_number_integer());
  EXPECT_EQ(ab->get<int64_t>(), 1);
  EXPECT_TRUE(reader.Get("f")->is_number_float());
  EXPECT_FALSE(reader.Get("x.b").has_value());
}

TEST_F(SaveDataTest, PathErrorsAndOverrides) {
  SaveData store(Path(), "k");
  store.Set("a", 5);
  try {
    // A path may not pass through a plain value. The error names the level that blocks it, and the
    // tree stays unchanged.
    store.Set("a.b", 1);
    FAIL();
  } catch (const System::FormatException& e) {
    EXPECT_STREQ(e.what(), "Object at key a is not a dictionary and can not store value with key: a.b");
  }
  EXPECT_EQ(store.ToString(), R"({"a":5})");
  EXPECT_THROW(store.Get("a.b"), System::FormatException);

  store.Set("m.n", 1);
  // The other direction is allowed: a plain value may replace a whole level, and m.n is lost with
  // only a warning.
  store.Set("m", 1);
  EXPECT_TRUE(log_.Contains(host::LogLevel::Warning, "Overriding a key with more depth at: m"));
  EXPECT_EQ(store.Get("m")->get<int>(), 1);

  EXPECT_EQ(store.Version(), "0.0.0");
  // The version has its own setter, and the general Set refuses that key.
  EXPECT_THROW(store.Set("version", "1.0.0"), System::ArgumentOutOfRangeException);
  store.Version("1.2.3");
  EXPECT_EQ(store.Version(), "1.2.3");
}

TEST_F(SaveDataTest, DeviceNameIsCutOnCharacterBoundariesAndStillLoads) {
  EXPECT_EQ(SaveUtilities::CutDeviceName(std::string(1024, 'a')).size(), 1024u);
  // The limit of 1024 bytes includes the three dots, so one byte too many leaves 1021 letters and
  // the dots.
  EXPECT_EQ(SaveUtilities::CutDeviceName(std::string(1025, 'a')), std::string(1021, 'a') + "...");
  std::string wide;
  for (int i = 0; i < 400; ++i) wide += "\xE2\x82\xAC";  // three bytes each
  const std::string cut = SaveUtilities::CutDeviceName(wide);
  // 400 characters make 1200 bytes. A cut at 1021 would split a character, so it moves back to
  // 1020, which is 340 whole ones; with the dots the name takes 1023 bytes.
  EXPECT_EQ(cut, wide.substr(0, 1020) + "...");

  // Splice the long name into a real file: the header still lines up.
  SaveData store(Path(), "k");
  store.Set("x", 1);
  store.Save();
  const Bytes file = ReadAll(Path());
  const uint32_t n = U32(file, 16);
  const Bytes payload(file.begin() + 56 + n, file.end());
  // Only the four version bytes are kept from the real header. The payload is reused unchanged, so
  // its checksum and the key still fit.
  Bytes spliced(file.begin(), file.begin() + 4);
  // The uncut name is passed in; the reader gets the shortened one back, so the header writer does
  // the cutting and records the cut length.
  const Bytes header = SaveUtilities::SerializeHeader(5, 9, wide, SaveUtilities::CalculateMD5Hash(payload),
                                                      static_cast<int32_t>(payload.size()));
  spliced.insert(spliced.end(), header.begin(), header.end());
  spliced.insert(spliced.end(), payload.begin(), payload.end());
  WriteAll(Path(), spliced);
  SaveData reader(Path(), "k");
  ASSERT_EQ(reader.Load(), State::OK);
  EXPECT_EQ(reader.DeviceName(), cut);
  EXPECT_EQ(reader.Progress(), 9u);
}

TEST_F(SaveDataTest, DamagedFilesAreRejectedAndKeepTheStoreAsItWas) {
  SaveData store(Path(), "k");
  store.Set("coins", 10);
  store.Progress(3);
  store.Save();
  const Bytes good = ReadAll(Path());
  // The payload's offset depends on the device name, so it is computed from the name length stored
  // at 16.
  const size_t payloadAt = 56 + U32(good, 16);

  struct Case {
    const char* name;
    Bytes bytes;
    State expected;
    const char* message;
  };
  Bytes version2 = good;
  // The version is checked separately from the header and has its own result state, which is not
  // Corrupted.
  version2[0] = 2;
  Bytes flipped = good;
  flipped[payloadAt + 3] ^= 0x01;
  Bytes hugeLength = good;
  // The byte just before the payload is the top byte of its length. With 0x7F there the length
  // stays positive but is above two billion, far past the end of the file.
  hugeLength[payloadAt - 1] = 0x7F;
  Bytes badHeaderLength = good;
  badHeaderLength[4] ^= 0x01;
  Bytes negativeName = good;
  // The top byte of the name length: 0xFF makes it negative when read as a signed number.
  negativeName[19] = 0xFF;
  const Case cases[] = {
      {"version 2", version2, State::VersionMismatch, "Version mismatch"},
      {"flipped payload", flipped, State::Corrupted, "MD5 Checksum Failed"},
      {"oversize length", hugeLength, State::Corrupted, "Content length different"},
      {"header length", badHeaderLength, State::Corrupted, "Invalid header"},
      {"negative name length", negativeName, State::Corrupted, "Invalid header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(Path(), c.bytes);
    SaveData reader(Path(), "k");
    // A value and an untouched progress of 0 show that a rejected file changes nothing. The saved
    // progress of 3 must not leak in, even when the header itself was readable.
    reader.Set("mine", 1);
    log_.Clear();
    EXPECT_EQ(reader.Load(), c.expected);
    EXPECT_TRUE(log_.Contains(host::LogLevel::Error, c.message));
    EXPECT_EQ(reader.ToString(), R"({"mine":1})");
    EXPECT_EQ(reader.Progress(), 0u);
  }

  WriteAll(Path(), good);
  // The checksum still matches with a wrong key, since it covers the encrypted bytes. The load
  // must nevertheless end as Corrupted.
  SaveData wrongKey(Path(), "other");
  EXPECT_EQ(wrongKey.Load(), State::Corrupted);
  SaveData missing(Path("none.sav"), "k");
  EXPECT_EQ(missing.Load(), State::NotFound);
}

TEST_F(SaveDataTest, TreesNestedTooDeepAreCorruptedNotACrash) {
  // The first depth is the largest one allowed; the second is deep enough to exhaust the stack of
  // a parser that recurses without a limit.
  for (const int depth : {SaveData::MaxDepth, 300000}) {
    std::string json = "{\"a\":";
    // The outer object is already one level, so the loop starts at 1: depth 64 means one object
    // and 63 arrays.
    for (int i = 1; i < depth; ++i) json += "[";
    json += "1";
    for (int i = 1; i < depth; ++i) json += "]";
    json += "}";
    WriteAll(Path(), ForgedFile(json));
    SaveData reader(Path(), "k");
    log_.Clear();
    const bool accepted = depth <= SaveData::MaxDepth;
    EXPECT_EQ(reader.Load(), accepted ? State::OK : State::Corrupted) << depth;
    EXPECT_EQ(log_.Contains(host::LogLevel::Warning, "nested deeper than 64 levels"), !accepted) << depth;
  }
}

TEST_F(SaveDataTest, SaveRefusesWhatALoadWouldRefuseAndKeepsTheGoodFile) {
  SaveData store(Path(), "k");
  store.Set("coins", 10);
  store.Save();
  const Bytes good = ReadAll(Path());

  SaveData::Value deep = 1;
  // The value alone has MaxDepth levels. The root object it is stored in adds one more, which puts
  // the tree just past the limit.
  for (int i = 0; i < SaveData::MaxDepth; ++i) deep = SaveData::Value::array({std::move(deep)});
  store.Set("deep", std::move(deep));
  EXPECT_THROW(store.Save(), System::InvalidOperationException);
  // Removes the first reason for refusal, so that the next throw can come only from the size.
  store.Set("deep", 0);
  store.Set("big", std::string(SaveData::MaxPayloadBytes, 'a'));
  EXPECT_THROW(store.Save(), System::InvalidOperationException);
  // A refused save must leave the earlier file byte for byte as it was, with no temporary file
  // beside it.
  EXPECT_EQ(ReadAll(Path()), good);
  EXPECT_FALSE(std::filesystem::exists(Path() + ".temp"));
  SaveData reader(Path(), "k");
  EXPECT_EQ(reader.Load(), State::OK);
  EXPECT_EQ(reader.Get("coins"), SaveData::Value(10));
}

TEST_F(SaveDataTest, ResetDropsKeyMaterialUntilANewKey) {
  SaveData store(Path(), "k");
  // Without a key there is nothing to encrypt with, so Save throws until a path and a key are
  // given again.
  store.Reset();
  EXPECT_THROW(store.Save(), System::InvalidOperationException);
  store.UpdateSavePathAndKey(Path("b.sav"), "k2");
  store.Save(false);
  EXPECT_EQ(SaveData(Path("b.sav"), "k2").Load(), State::OK);
}

TEST_F(SaveDataTest, SavePathStaysInsideTheDataFolder) {
  host::Application::SetPersistentDataPath(dir_.Path());
  EXPECT_EQ(SaveUtilities::GetSavePath("player"), (dir_.Path() / "player.sav").string());
  // The slash becomes an underscore, so the name can no longer lead out of the folder.
  EXPECT_EQ(SaveUtilities::GetSavePath("../x"), (dir_.Path() / ".._x.sav").string());
  EXPECT_TRUE(SaveUtilities::TestWriteFile(64));
  // The write test must remove the file it made.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "test"));
  // The path is set for the whole process and would otherwise point to a removed folder in later
  // tests.
  host::Application::SetPersistentDataPath({});
}

TEST_F(SaveDataTest, CompareBundleVersions) {
  struct Case {
    const char* compare;
    const char* base;
    int expected;
  };
  // Parts compare as numbers, so 10 is above 9, which a text comparison would get wrong. A version
  // without exactly three numeric parts counts as 0.0.0: equal to that base and below 0.0.1.
  const Case cases[] = {{"1.2.10", "1.2.9", 1}, {"1.2.9", "1.2.10", -1}, {"2.0.0", "2.0.0", 0},
                        {"1.2", "0.0.0", 0},     {"a.b.c", "0.0.1", -1}, {"1.2.3.4", "0.0.0", 0}};
  for (const Case& c : cases) EXPECT_EQ(SaveUtilities::CompareBundleVersions(c.compare, c.base), c.expected) << c.compare;
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "Couldn't parse loaded bundle version: 1.2"));
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "Couldn't parse loaded bundle version: a.b.c"));
}

// A writer killed at any moment leaves the old or the new complete save, never a mix.
TEST_F(SaveDataTest, WriterKilledMidSaveLeavesACompleteFile) {
  {
    SaveData first(Path(), "k");
    // A value below all those the children write, so a child killed before its first save leaves a
    // known result.
    first.Set("n", -1);
    first.Set("pad", std::string(3000, 'p'));
    first.Save();
  }
  // A fixed seed repeats the same delays on each run, though where in a save the kill falls still
  // depends on the system.
  std::mt19937 random(1234);
  int64_t highest = -1;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveData writer(Path(), "k");
      writer.Set("pad", std::string(3000, 'p'));
      for (int i = 0; i < 200; ++i) {
        // Values only rise, within a round and from round to round: round 2, step 5 writes 2005. A
        // smaller number than before would mean that an old save had come back.
        writer.Set("n", round * 1000 + i);
        writer.Save();
      }
      ::_exit(0);
    }
    ::usleep(std::uniform_int_distribution<unsigned>(0, 20000)(random));
    ::kill(child, SIGKILL);
    // The wait ends once the child is gone, so nothing writes to the file while it is read below.
    int status = 0;
    ::waitpid(child, &status, 0);

    SaveData reader(Path(), "k");
    ASSERT_EQ(reader.Load(), State::OK) << "round " << round;
    const int64_t n = reader.Get("n")->get<int64_t>();
    EXPECT_GE(n, highest);
    // The result is either the value left by an earlier round, when the kill came before the first
    // save was done, or one of the 200 from this round.
    EXPECT_TRUE(n == highest || (n >= round * 1000 && n < round * 1000 + 200)) << n;
    highest = n;
  }
}

// Truncated and bit-flipped files: every one is reported, none crashes. Flips inside the
// time, progress and device-name fields are outside the checksum by the format, so they
// may load, but then the tree is the saved one.
TEST_F(SaveDataTest, TruncatedAndBitFlippedFilesAreRejected) {
  SaveData store(Path(), "k");
  store.Set("list", nlohmann::json::array({1, 2.5, "three", nullptr, true}));
  store.Set("deep.er.value", "x");
  store.Save();
  const std::string expected = store.ToString();
  const Bytes good = ReadAll(Path());
  const size_t n = U32(good, 16);
  // The level is shared by the process, so it is raised for the many damaged loads and put back at
  // the end.
  host::Log::SetMinimumLevel(host::LogLevel::Error);

  // Loads the bytes into a fresh store. Success is accepted only where mayLoad permits it and only
  // with the saved tree; failure must leave the tree empty and report one of the two damage
  // states.
  auto check = [&](const Bytes& bytes, bool mayLoad) {
    WriteAll(Path(), bytes);
    SaveData reader(Path(), "k");
    const State state = reader.Load();
    if (state == State::OK) {
      EXPECT_TRUE(mayLoad);
      EXPECT_EQ(reader.ToString(), expected);
    } else {
      EXPECT_TRUE(state == State::Corrupted || state == State::VersionMismatch);
      EXPECT_EQ(reader.ToString(), "{}");
    }
  };
  // Tries each length from 0 up to one byte short of the whole file; none of them may load.
  for (size_t size = 0; size < good.size(); ++size) check(Bytes(good.begin(), good.begin() + size), false);
  std::mt19937 random(99);
  for (int i = 0; i < 1500; ++i) {
    Bytes bytes = good;
    const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
    bytes[at] ^= static_cast<unsigned char>(1u << std::uniform_int_distribution<int>(0, 7)(random));
    // Offsets 8 to 15 hold time and progress, and 20 up to 20 + n the name. The name's length at
    // 16 to 19 is not excused, as changing it shifts what follows.
    check(bytes, (at >= 8 && at < 16) || (at >= 20 && at < 20 + n));
  }
  host::Log::SetMinimumLevel(host::LogLevel::Normal);
}

}  // namespace
}  // namespace Kovra::Examples::Save::Morsk
