#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "host/log/log.h"
#include "platform/native/data_files.h"
#include "platform/native/native_sharing.h"
#include "platform/native/url_opener.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// A missing file gives an empty string instead of an error, which the polling loop in the launch
// test relies on.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Says what a single path component may look like without regard to how SafeFileName builds one,
// so the same check also serves for folders and files found in the outbox.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.front() != '.' && name.find('\0') == std::string::npos;
}

TEST(SafeFileNameTest, OutsideTextNeverLeavesItsFolder) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A byte outside the accepted set becomes an underscore, as does a dot that comes first or
  // follows another dot. In "../../etc/passwd" the first three characters give "_._", the next
  // three "._" and "_", hence "_._.__etc_passwd". Text that is empty, ".." or "/" has no usable
  // name in it and gives "item". The work is done per byte, so the two bytes of an accented letter
  // give two underscores.
  for (const Case& c : std::vector<Case>{
           {"Vemto_Score.jpg", "Vemto_Score.jpg"},
           {"../../etc/passwd", "_._.__etc_passwd"},
           {"..", "item"},
           {"/", "item"},
           {"", "item"},
           {".hidden", "_hidden"},
           {"a/b\\c", "a_b_c"},
           {"a..b", "a._b"},
           {std::string("nul\0byte", 8), "nul_byte"},
           {"caf\xc3\xa9 score!.png", "caf___score_.png"},
       }) {
    SCOPED_TRACE(c.text);
    const std::string safe = SafeFileName(c.text);
    EXPECT_EQ(safe, c.expected);
    EXPECT_TRUE(IsPlainName(safe));
  }
  // The cap of 96 includes the extension: 91 of the x characters and the 5 of ".jpeg".
  const std::string longName = SafeFileName(std::string(300, 'x') + ".jpeg");
  EXPECT_EQ(longName.size(), 96u);
  EXPECT_TRUE(longName.ends_with(".jpeg")) << "the extension survives the cap";
}

class SharingTest : public ::testing::Test {
 protected:
  DesktopNativeSharing Sharing() { return DesktopNativeSharing({dir / "outbox", ""}); }
  std::filesystem::path Picture(const std::string& name) {
    const auto file = dir / name;
    std::ofstream(file, std::ios::binary) << "JPEGDATA";
    return file;
  }
  test_support::TempDir dir;
};

TEST_F(SharingTest, TextAndPictureLandInOneOutboxFolder) {
  DesktopNativeSharing sharing = Sharing();
  sharing.ShareText("I scored 57 #Vemto https://example.org", "", "", Picture("Vemto_Score.jpg"));
  ASSERT_EQ(sharing.Written().size(), 1u);
  // Copied, so it can still be compared after the second share has added to the list.
  const auto folder = sharing.Written()[0];
  EXPECT_EQ(folder.parent_path(), dir / "outbox");
  const auto item = nlohmann::json::parse(ReadAll(folder / "share.json"));
  EXPECT_EQ(item["text"], "I scored 57 #Vemto https://example.org");
  EXPECT_EQ(item["subject"], "");
  EXPECT_EQ(item["chooserTitle"], "");
  EXPECT_EQ(item["image"], "Vemto_Score.jpg");
  EXPECT_EQ(ReadAll(folder / "Vemto_Score.jpg"), "JPEGDATA");

  sharing.ShareImage(Picture("VemtoCharacter.png"), "");
  ASSERT_EQ(sharing.Written().size(), 2u);
  EXPECT_NE(sharing.Written()[1], folder) << "every share has its own folder";
  // An absent text is stored as null, while the empty subject above is stored as an empty string,
  // so a reader can tell the two apart.
  EXPECT_TRUE(nlohmann::json::parse(ReadAll(sharing.Written()[1] / "share.json"))["text"].is_null());
}

TEST_F(SharingTest, HostileTextAndImageNamesStayInsideTheOutbox) {
  DesktopNativeSharing sharing = Sharing();
  std::filesystem::create_directories(dir / "evil");
  const auto picture = dir / "evil" / "..pic";
  std::ofstream(picture) << "x";
  // The last two bytes are not valid UTF-8. The JSON library throws on such bytes when parsing, so
  // share.json can only be read back below if they were turned into valid text before writing.
  sharing.ShareText("../../../../tmp/owned\n\xff\xfe", "../subject/..", "", picture);
  ASSERT_EQ(sharing.Written().size(), 1u);
  const auto folder = sharing.Written()[0];
  EXPECT_EQ(folder.parent_path(), dir / "outbox");
  EXPECT_TRUE(IsPlainName(folder.filename().string())) << folder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "outbox")) {
    EXPECT_TRUE(IsPlainName(entry.path().filename().string())) << entry.path();
  }
  const auto item = nlohmann::json::parse(ReadAll(folder / "share.json"));
  EXPECT_EQ(item["image"], "_.pic");
  EXPECT_TRUE(std::filesystem::exists(folder / "_.pic"));
}

TEST_F(SharingTest, MissingPictureStillSharesTheTextAndWarns) {
  host::LogCapture capture;
  DesktopNativeSharing sharing = Sharing();
  sharing.ShareText("hello", "", "", dir / "gone.jpg");
  ASSERT_EQ(sharing.Written().size(), 1u);
  const auto item = nlohmann::json::parse(ReadAll(sharing.Written()[0] / "share.json"));
  EXPECT_EQ(item["text"], "hello");
  // The image is null rather than a name with no file beside it.
  EXPECT_TRUE(item["image"].is_null());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "without the picture"));
}

TEST(UrlOpenerTest, OnlyWebAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case and must begin the text, and a host must follow
  // the slashes. A space or line break is refused, and so are fb, file and javascript addresses.
  for (const Case& c :
       {Case{"https://example.org/vemto", true}, Case{"HTTP://example.org", true}, Case{"fb://page/123", false},
        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
        Case{"https:///path", false}, Case{"-https://x.org", false}, Case{"https://x.org/a b", false},
        Case{"https://x.org/\n--help", false}, Case{"", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsWebUrl(c.url), c.accepted);
  }
}

TEST(UrlOpenerTest, WithoutLaunchingAddressesAreRecordedAndLogged) {
  host::LogCapture capture;
  // With launching off, OpenUrl still returns true for an accepted address, so a caller behaves
  // the same either way. A refused address is logged but does not enter the Opened list.
  DesktopUrlOpener opener({false, "xdg-open"});
  EXPECT_TRUE(opener.OpenUrl("https://example.org/rate"));
  EXPECT_FALSE(opener.OpenUrl("twitter://user?screen_name=x"));
  ASSERT_EQ(opener.Opened().size(), 1u);
  EXPECT_EQ(opener.Opened()[0], "https://example.org/rate");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "https://example.org/rate"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "not a web address"));
}

TEST(UrlOpenerTest, LaunchHandsTheAddressToTheProgramAsOneArgument) {
  test_support::TempDir dir;
  const auto script = dir / "handler.sh";
  const auto seen = dir / "seen.txt";
  // The handler writes its argument count and its first argument, so "1|" and the unchanged
  // address prove a single argument. The stream closes with this statement; Linux refuses to run a
  // file that is still open for writing.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  DesktopUrlOpener opener({true, script.string()});
  // A shell would end the command at the semicolon and read ${IFS} as a blank, so touch would
  // create pwned in the working directory. The last check looks for that file.
  const std::string url = "https://example.org/a;touch${IFS}pwned&b=$(id)";
  ASSERT_TRUE(opener.OpenUrl(url));
  // OpenUrl does not wait for the handler, so its output is polled for: at most 200 rounds of 10
  // ms, about 2 s.
  for (int i = 0; i < 200 && ReadAll(seen).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadAll(seen), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

// A handler may run as long as the browser it started; the game keeps no thread waiting for
// it, so nothing is left running at exit.
TEST(UrlOpenerTest, NoThreadWaitsForAHandlerStillRunning) {
  test_support::TempDir dir;
  const auto script = dir / "handler.sh";
  // Two seconds keeps the handlers running while the threads are counted, so a thread waiting for
  // one would still be there to see.
  std::ofstream(script) << "#!/bin/sh\nexec sleep 2\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // Linux lists one entry per thread of the process in this folder.
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
  };
  const auto before = threads();
  {
    DesktopUrlOpener opener({true, script.string()});
    ASSERT_TRUE(opener.OpenUrl("https://example.org/a"));
    ASSERT_TRUE(opener.OpenUrl("https://example.org/b"));
    // At most as many: a thread an earlier test left may end meanwhile, never one start.
    EXPECT_LE(threads(), before);
  }
  EXPECT_LE(threads(), before);
}

TEST_F(SharingTest, ReviewPageOpensTheConfiguredAddressThroughTheOpener) {
  RecordingUrlOpener opener;
  UseUrlOpener(&opener);
  DesktopNativeSharing({dir / "outbox", "https://example.org/review"}).OpenReviewPage(true);
  DesktopNativeSharing({dir / "outbox", ""}).OpenReviewPage(true);
  // The opener is process-wide and this one is a local, so it is taken out before the checks: a
  // failing ASSERT returns at once and would leave a dangling pointer. The two calls make one
  // request because an empty address opens nothing.
  UseUrlOpener(nullptr);
  ASSERT_EQ(opener.requested.size(), 1u);
  EXPECT_EQ(opener.requested[0], "https://example.org/review");
}

}  // namespace
}  // namespace platform
