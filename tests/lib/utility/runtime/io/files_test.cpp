/*
 * Checks file writing and reading, directory handling, text helpers and the cloud configuration
 * against real files in a temporary folder. The fixture points the application's persistent data
 * path at that folder, and the tests prepare and inspect files with plain streams, so the code
 * under test is not used to check itself. Failures are expected mostly as return values and log
 * entries, which a log capture collects. The configuration tests replace the download with a stub
 * that answers within the call, so results can be read straight afterwards.
 */
#include "lib/utility/runtime/io/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Pemdra {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes without any translation. A file that cannot be opened gives an empty string,
// so comparing with a non-empty text also proves that the file exists.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right away.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test an empty data folder of its own. The folder member exists before the constructor
// body uses it, and the destructor body resets the static path before the folder is removed.
class FilesTest : public ::testing::Test {
 protected:
  FilesTest() { host::Application::SetPersistentDataPath(dir.Path()); }
  ~FilesTest() override { host::Application::SetPersistentDataPath({}); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  test_support::TempDir dir;
};

// Spaces and reserved characters each become one underscore, while dots stay, so extensions
// survive. The document path joins folder and name with two slashes, which a POSIX system reads as
// one.
TEST_F(FilesTest, PathsAndSafeNames) {
  EXPECT_EQ(FileUtils::MakeSafeFileName("x?y:z"), "x_y_z");
  EXPECT_EQ(FileUtils::MakeSafeFileName("a b/c<d>e\\f*g|h\"i"), "a_b_c_d_e_f_g_h_i");
  EXPECT_EQ(FileUtils::MakeSafeFileName("plain.txt"), "plain.txt");
  const std::string path = SystemHelper::documentFilePath("x");
  EXPECT_EQ(path.substr(path.size() - 3), "//x");
}

TEST_F(FilesTest, ReplacingWriteLeavesOnlyTheNewFile) {
  const std::string target = Path("save.txt");
  Write(target, "old");
  // The last argument chooses between replacing the file (false) and appending to it (true).
  EXPECT_TRUE(SystemHelper::writeStringToFile(target, "new", false));
  EXPECT_EQ(Read(target), "new");
  EXPECT_TRUE(SystemHelper::writeBytesToFile(Path("data.bin"), {1, 2, 3}, false));
  EXPECT_EQ(Read(Path("data.bin")), std::string("\x01\x02\x03", 3));
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    (void)entry;
    ++entries;
  }
  // The two entries are save.txt and data.bin.
  EXPECT_EQ(entries, 2u);  // no temporary file left behind

  EXPECT_TRUE(SystemHelper::writeStringToFile(Path("log.txt"), "a", true));
  EXPECT_TRUE(SystemHelper::writeStringToFile(Path("log.txt"), "b", true));
  EXPECT_EQ(Read(Path("log.txt")), "ab");
}

TEST_F(FilesTest, FailedReplaceLeavesTheTargetAndNoTemporaryFile) {
  // Renaming over a non-empty directory fails after the temporary file was written.
  fs::create_directory(dir / "keep");
  Write(dir / "keep" / "inside.txt", "old");
  host::LogCapture capture;
  EXPECT_FALSE(SystemHelper::writeStringToFile(Path("keep"), "new", false));
  EXPECT_EQ(Read(dir / "keep" / "inside.txt"), "old");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Error: writeStringToFile"));
  // Here the write already fails at the start, because the parent folders are missing; they are
  // not created on the way.
  EXPECT_FALSE(SystemHelper::writeBytesToFile(Path("no/such/folder/x.bin"), {1}, false));
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    (void)entry;
    ++entries;
  }
  // Only the "keep" folder remains, so neither failure left a stray file.
  EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, ReadingTextHonoursMarksAndReportsMissingFiles) {
  Write(Path("empty.txt"), "");
  Write(Path("bom.txt"), "\xEF\xBB\xBFhi");
  // The length is given because the text contains zero bytes, which would otherwise end it early:
  // two bytes of mark, then "h" and "i" with a zero after each.
  Write(Path("utf16.txt"), std::string("\xFF\xFEh\0i\0", 6));
  host::LogCapture capture;
  // An empty file and a missing one both give no value; the log tells them apart, as only the
  // missing one adds an entry.
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(Path("empty.txt")), std::nullopt);
  EXPECT_TRUE(capture.Entries().empty());
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(Path("missing.txt")), std::nullopt);
  EXPECT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(Path("bom.txt")), "hi");
  EXPECT_EQ(SystemHelper::stringWithContentsOfFile(Path("utf16.txt")), "hi");
}

// Filling from text discards the old items, lowers the case and skips blank lines. Writing the
// list back ends each item with a newline. An empty list has no element to pick, so the type's
// empty value, 0, comes back.
TEST_F(FilesTest, ListTexts) {
  std::vector<std::string> items{"stale"};
  SystemHelper::setItemsFromLinesOfText(items, "A\n\nb\n");
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SystemHelper::itemsAsText(items), "a\nb\n");
  EXPECT_EQ(SystemHelper::listToString(std::vector<int>{1, 2}), "[\"1\",\"2\"]");
  EXPECT_EQ(SystemHelper::randomElement(std::vector<int>{}), 0);
  EXPECT_EQ(SystemHelper::logList(std::vector<std::string>{"x"}), "<color=white>[\"x\"]</color>");
  EXPECT_EQ(SystemHelper::logGreen("hi"), "<color=#46eb5d>[0]hi</color>");
}

TEST_F(FilesTest, DirectoriesAreEnsuredEmptiedAndCopied) {
  const std::string base = dir.Path().string();
  // The pieces are joined one after another into base/a/b/c; "/b" is a continuation, not a path
  // from the root.
  FileUtils::EnsureDirectoryExists(std::vector<std::string>{base + "/a", "/b", "/c"});
  EXPECT_TRUE(FileUtils::DoesDirectoryExists(base + "/a/b/c"));

  Write(dir / "a" / "file.txt", "1");
  Write(dir / "a" / "b" / "c" / "deep.txt", "2");
  fs::create_directory(dir / "outside");
  Write(dir / "outside" / "precious.txt", "keep");
  // The link leads out of the tree that is about to be copied and emptied. Copying must reproduce
  // it as a link, and emptying must remove the link without touching what it points to.
  fs::create_directory_symlink(dir / "outside", dir / "a" / "link");

  FileUtils::CopyAll(dir / "a", dir / "copy");
  EXPECT_EQ(Read(dir / "copy" / "b" / "c" / "deep.txt"), "2");
  EXPECT_TRUE(fs::is_symlink(dir / "copy" / "link"));

  // Despite its name the call leaves the directory itself standing, with nothing in it.
  FileUtils::DeleteExistingDirectoryAtPath(base + "/a");
  EXPECT_TRUE(fs::is_directory(dir / "a"));
  EXPECT_TRUE(fs::is_empty(dir / "a"));
  EXPECT_EQ(Read(dir / "outside" / "precious.txt"), "keep");  // the link was not followed

  host::LogCapture capture;
  // A missing target folder is reported as a warning and created. The source's own folder,
  // "outside", is not rebuilt inside it.
  FileUtils::CopyFile(base, "outside/precious.txt", base + "/missing", false);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Target directory does not exist"));
  EXPECT_TRUE(fs::is_directory(dir / "missing"));
  EXPECT_FALSE(fs::exists(dir / "missing" / "outside"));
  FileUtils::CopyFile(base, "nothing.txt", base, false);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "File does not exist to copy: "));
}

// Two equal values in a row could be chance, so the test fails only when all three are the same.
TEST(Guid, FoldsToChangingIntegers) {
  const int32_t a = MMGuid::CreateGuid();
  const int32_t b = MMGuid::CreateGuid();
  const int32_t c = MMGuid::CreateGuid();
  EXPECT_FALSE(a == b && b == c);
}

// Stands in for a shipped configuration without a network. A manifest that is set is delivered as
// a success and an unset one as a failure, both before downloadManifest returns, and loads counts
// how often the configuration was asked to load.
class ShippedConfig : public GoogleDocConfig {
 public:
  std::string configurationName() const override { return "settings.json"; }
  void loadConfiguration() override { ++loads; }
  bool shouldLoadFromCloud() override { return true; }
  std::string bundleVersion() const override { return versionText; }
  void downloadManifest(ManifestSuccess success, ManifestFailure failure) override {
    if (manifest) {
      success("manifest", *manifest);
    } else {
      failure("manifest", "offline");
    }
  }

  std::string versionText = "2.7.11";
  std::optional<std::string> manifest;
  int loads = 0;
};

TEST_F(FilesTest, ConfigurationVersionsAndCloudCheck) {
  host::Engine engine;
  auto& config = engine.GetScene().CreateObject("config").AddComponent<ShippedConfig>();
  config.configurationUrl = "https://example.invalid/config/";
  config.localConfigFile = "factory";
  // Of version 2.7.11 the first two parts go into the address, and the last one, 11, is what
  // minorVersionNumber returns.
  EXPECT_EQ(config.manifestUrl(), "https://example.invalid/config/2.7/manifest");
  EXPECT_EQ(config.minorVersionNumber(), "11");
  EXPECT_EQ(config.configFile(), "factory");
  // Once a cached copy exists it wins over the text built into the application.
  Write(config.localConfigCacheFilepath(), "cached");
  EXPECT_EQ(config.configFile(), "cached");

  int completions = 0;
  // A failed download must not hold up the start: the configuration is still loaded once, the
  // completion still runs, and the version stays at −1.
  config.getLatestConfigFromCloud([&] { ++completions; });
  EXPECT_EQ(config.loads, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(config.version, -1);

  auto& other = engine.GetScene().CreateObject("other").AddComponent<ShippedConfig>();
  other.manifest = "42";
  other.getLatestConfigFromCloud([&] { ++completions; });
  EXPECT_EQ(other.version, 42);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(other.IsBootstrapped());
  // The version is read in any number style; anything else counts as 0.
  const struct {
    const char* manifest;
    int version;
  } manifests[] = {{" 1,024\n", 1024}, {"(7)", -7}, {"3-", -3}, {"2.0", 2}, {"2.5", 0}, {"v3", 0}, {"", 0}};
  // A new component per row keeps a version read earlier from influencing the next. The completion
  // is left empty here, so the call has to cope without one.
  for (const auto& c : manifests) {
    auto& more = engine.GetScene().CreateObject("more").AddComponent<ShippedConfig>();
    more.manifest = c.manifest;
    more.getLatestConfigFromCloud({});
    EXPECT_EQ(more.version, c.version) << c.manifest;
  }

  // A version without a second part has no major number to build, so asking for it throws.
  other.versionText = "3";
  EXPECT_THROW(other.majorVersionNumber(), System::IndexOutOfRangeException);
}

}  // namespace
}  // namespace Kovra::Pemdra
