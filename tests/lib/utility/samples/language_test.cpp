/*
 * Runs the language system on sheets written into a temporary resources folder: choosing a
 * language, decoding and looking up text, switching, telling scene objects about a change and
 * surviving damaged XML. Language, Datastore and the resources root are reached through static
 * calls, so the fixture replaces their state in SetUp and resets it in TearDown. SetUp restarts
 * Language before a test writes its sheets; they are loaded at first use or on a switch. Tests
 * whose scene objects must hear of a change point Language::scene at a local scene and clear it
 * before that scene ends.
 */
#include "lib/utility/samples/localization/language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "host/log/log.h"
#include "host/render/mesh.h"
#include "host/render/text_renderer.h"
#include "host/resources/resources.h"
#include "host/scene/scene.h"
#include "host/ui/ui_image.h"
#include "lib/utility/samples/datastore/data_keys.h"
#include "lib/utility/samples/leaderboard/leaderboard.h"
#include "lib/utility/samples/localization/localized_asset.h"
#include "lib/utility/samples/localization/localized_text_mesh.h"
#include "tests/lib/utility/samples/message_family.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Examples {
namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = host::Resources::Root();
    host::Resources::SetRoot(dir_.Path());
    std::filesystem::create_directories(dir_.Path() / "Languages");
    Datastore::UseContainer(std::make_unique<TemporaryPreferencesStorage>());
    Language::Restart();
    // Reads device_ at each call, so a test can change the device language after SetUp. The lambda
    // holds this fixture, which is why TearDown drops it.
    Language::systemLanguage = [this] { return device_; };
    // A constant name keeps the machine's own locale from swaying the start-up choice.
    Language::cultureTwoLetterName = [] { return std::string("iv"); };
    Settings(R"({"sheetTitles":["Main"],"defaultLangCode":"ZH_CN"})");
  }
  void TearDown() override {
    Language::Restart();
    Language::systemLanguage = nullptr;
    Language::cultureTwoLetterName = nullptr;
    Datastore::UseContainer(nullptr);
    host::Resources::SetRoot(previousRoot_);
  }
  // Replaced rather than truncated: in-place truncation makes ext4 flush on close.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::remove(dir_.Path() / "Languages" / name);
    std::ofstream(dir_.Path() / "Languages" / name, std::ios::trunc) << text;
  }
  void Settings(const std::string& json) { Write("LocalizationSettings.json", json); }
  // A sheet's file name joins the language code and a title from sheetTitles, as in EN_Main.txt.
  // An empty body is enough to make a language available.
  void Sheet(const std::string& language, const std::string& body) {
    Write(language + "_Main.txt", "<sheet>" + body + "</sheet>");
  }

  test_support::TempDir dir_;
  std::filesystem::path previousRoot_;
  std::string device_ = "English";
  host::LogCapture log_;
};

TEST_F(LanguageTest, StartUpChoosesLastThenDeviceThenFallback) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string device;
    std::string last;
    LanguageCode expected;
  };
  // In the first case the English device would take EN, but there is no such file, so EN_GB is
  // chosen ahead of the default ZH_CN. In the third the stored DE beats an EN file that matches
  // the device.
  const Case cases[] = {
      {"english device, only british", {"EN_GB", "ZH_CN"}, "English", "", LanguageCode::EN_GB},
      {"french device falls back", {"ZH_CN"}, "French", "", LanguageCode::ZH_CN},
      {"last language wins", {"EN", "DE"}, "English", "DE", LanguageCode::DE},
      {"portuguese to brazilian", {"PT_BR", "ZH_CN"}, "Portuguese", "", LanguageCode::PT_BR},
      {"device language available", {"FR", "ZH_CN"}, "French", "", LanguageCode::FR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder, as a leftover file would make its language available; this
    // takes the settings with it, so they are written again.
    std::filesystem::remove_all(dir_.Path() / "Languages");
    std::filesystem::create_directories(dir_.Path() / "Languages");
    Settings(R"({"sheetTitles":["Main"],"defaultLangCode":"ZH_CN"})");
    for (const std::string& f : c.files) Sheet(f, "");
    // Start-up stores the language it picked, so without this the previous case's choice would
    // count as the last language.
    Datastore::DeleteAll();
    if (!c.last.empty()) DataKeys::LastLanguage(c.last);
    device_ = c.device;
    Language::Restart();
    EXPECT_EQ(Language::CurrentLanguage(), c.expected);
    EXPECT_EQ(DataKeys::LastLanguage(), LanguageName(c.expected));
  }
}

TEST_F(LanguageTest, SheetsAreReadAndLookedUp) {
  // Covers the key attributes k, id and key, an element that is not an entry, entries inside a
  // group, a repeated key whose later value wins, and a colour mark that is left as it stands
  // unless closed by [-].
  Sheet("EN", R"(<entry k="hello">  Hello &amp;lt;you&amp;gt;  </entry>
                 <other k="skip">no</other>
                 <group><entry id="dup">first</entry><entry id="dup">second</entry></group>
                 <entry key="col">[C-red-C]Hot[-]</entry>
                 <entry key="half">[C-red-C]Hot</entry>)");
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
  // Surrounding blanks are trimmed and the text is decoded twice: the XML reader turns &amp;lt;
  // into &lt;, and a second pass turns that into <.
  EXPECT_EQ(Language::Get("hello", false), "Hello <you>");
  EXPECT_EQ(Language::Get("dup", false), "second");
  EXPECT_EQ(Language::Get("col", false), "<color=red>Hot</color>");
  EXPECT_EQ(Language::Get("half", false), "[C-red-C]Hot");
  EXPECT_FALSE(Language::Has("skip"));
  EXPECT_EQ(Language::Get("missing", false), "#!#missing#!#");
  log_.Clear();
  EXPECT_EQ(Language::Get("", false), "");
  EXPECT_EQ(log_.Entries().size(), 0u);
  EXPECT_EQ(Language::Get("hello", "Nope"), "");
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "The sheet with title \"Nope\" does not exist!"));
}

TEST_F(LanguageTest, SwitchingToUnknownOrMissingLanguages) {
  Sheet("EN", R"(<entry k="a">A</entry>)");
  Sheet("DE", R"(<entry k="a">Ä</entry>)");
  EXPECT_TRUE(Language::SwitchLanguage("de"));
  EXPECT_EQ(Language::Get("a", true), "Ä");
  EXPECT_TRUE(Language::SwitchLanguage("klingon"));  // unknown names read as EN
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "ERORR: There is no language: [KLINGON]"));
  // FR has no sheet, so the call returns false and EN stays current.
  EXPECT_FALSE(Language::SwitchLanguage(LanguageCode::FR));
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "Could not switch from language EN to FR"));
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
}

TEST_F(LanguageTest, TextMeshAndChangedLanguageMessage) {
  Sheet("EN", R"(<entry k="title">Title</entry>)");
  Sheet("AR", R"(<entry k="title">عنوان</entry>)");
  host::Scene scene;
  Language::scene = &scene;
  host::SceneObject& object = scene.CreateObject("label");
  auto& text = object.AddComponent<host::TextRenderer>();
  auto& mesh = object.AddComponent<LocalizedTextMesh>();
  mesh.LocalizeTextMesh(std::optional<std::string>());
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "Please set the KeyValue that should be used for this TextMesh (label)"));
  mesh.LocalizeTextMesh(std::optional<std::string>("title"));
  EXPECT_EQ(text.Text(), "Title");
  mesh.LocalizeTextMesh("nokey", "fallback");
  EXPECT_EQ(text.Text(), "fallback");
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::AR));
  mesh.LocalizeTextMesh(std::optional<std::string>("title"));
  EXPECT_EQ(text.Text(), "عنوان");  // not blanked for right-to-left languages
  Language::scene = nullptr;
}

// A receiver of the language message may destroy itself, an earlier sibling or its
// parent: every object still there hears it once, the next root too.
TEST_F(LanguageTest, TheChangedLanguageMessageReachesAllThatAReceiverLeaves) {
  struct Case {
    const char* victim;
    test_support::Heard heard;
  };
  // Destroying the parent takes last along before its turn, hence the one shorter list; next is a
  // separate root and is still reached. As victims, own and first have noted the message before
  // they go, so their labels remain.
  const Case cases[] = {
      {"none", {"parent", "first", "own", "last", "next"}},
      {"own", {"parent", "first", "own", "last", "next"}},
      {"first", {"parent", "first", "own", "last", "next"}},
      {"parent", {"parent", "first", "own", "next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.victim);
    host::Scene scene;
    Language::scene = &scene;
    test_support::Heard heard;
    test_support::MakeMessageFamily(scene.CreateObject("parent"), heard, c.victim);
    scene.CreateObject("next").AddComponent<test_support::MessageNoteTaker>(heard, "next");
    Language::SendMonoMessage("ChangedLanguage", 1);
    EXPECT_EQ(heard, c.heard);
    Language::scene = nullptr;
  }
}

TEST_F(LanguageTest, LocalizedAssetsTakeTheLanguagesOwnPicture) {
  Sheet("EN", "");
  Sheet("DE", "");
  std::filesystem::create_directories(dir_.Path() / "Languages" / "Assets" / "DE");
  std::ofstream(dir_.Path() / "Languages" / "Assets" / "DE" / "flag.png") << "png";
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
  EXPECT_EQ(Language::GetAsset("flag"), std::nullopt);
  host::Scene scene;
  Language::scene = &scene;
  auto& image = scene.CreateObject("image").AddComponent<host::UIImage>(
      host::Sprite::Textured("flag", "ui/flag", {64, 32}));
  auto& renderer = scene.CreateObject("mesh").AddComponent<host::MeshRenderer>();
  // The mesh is given no sprite name, so its picture is looked up by the last part of the texture
  // path, flag.
  renderer.SetTexture("pictures/flag");
  auto& text = scene.CreateObject("text").AddComponent<host::TextRenderer>();
  for (host::Component* target : {static_cast<host::Component*>(&image), static_cast<host::Component*>(&renderer),
                                  static_cast<host::Component*>(&text), static_cast<host::Component*>(nullptr)}) {
    host::SceneObject& holder = scene.CreateObject("asset");
    // The holder is inactive while its target is set, so that the component does not wake up
    // before it has one.
    holder.SetActive(false);
    holder.AddComponent<LocalizedAsset>().localizeTarget = target;
    holder.SetActive(true);
  }
  EXPECT_EQ(image.GetSprite()->texture, "ui/flag");  // EN has no picture of its own
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "Could not localize this object type: host.TextRenderer"));
  EXPECT_TRUE(log_.Contains(host::LogLevel::Error, "LocalizedAsset target is null"));

  // Switching reaches the assets through Language::scene, and they swap pictures without being
  // called here. The sprite keeps its size of 64 by 32 although its texture changes.
  ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::DE));
  EXPECT_EQ(Language::GetAsset("flag"), "Languages/Assets/DE/flag");
  EXPECT_EQ(image.GetSprite()->texture, "Languages/Assets/DE/flag");
  EXPECT_EQ(image.GetSprite()->pixelSize, (host::Vec2{64, 32}));
  EXPECT_EQ(renderer.Texture(), "Languages/Assets/DE/flag");
  Language::scene = nullptr;
}

TEST_F(LanguageTest, DamagedSheetsAreReportedNeverFatal) {
  const std::string good = R"(<sheet><entry k="a">x &amp; y</entry><entry k="b"><![CDATA[z]]></entry></sheet>)";
  // Entity b stands for eight times the ten letters of a, 80 characters if expanded.
  const std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE s [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]><s><entry k="e">&b;</entry></s>)";
  Write("EN_Main.txt", bomb);
  EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::EN);
  EXPECT_EQ(Language::Get("e", false), "&b;");  // read, but the entity is never expanded

  host::Log::SetMinimumLevel(host::LogLevel::Error);
  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(5);
  for (int i = 0; i < 1500; ++i) {
    std::string text = good;
    // Every third text is cut to at most one character short of full length, possibly to nothing;
    // the others get a single flipped bit.
    if (i % 3 == 0) {
      text.resize(std::uniform_int_distribution<size_t>(0, good.size() - 1)(random));
    } else {
      const size_t at = std::uniform_int_distribution<size_t>(0, text.size() - 1)(random);
      text[at] = static_cast<char>(text[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(random)));
    }
    Write("EN_Main.txt", text);
    // Cleared in each round, or an earlier round's error would make a readable sheet look damaged.
    log_.Clear();
    ASSERT_NO_THROW(Language::DoSwitch(LanguageCode::EN));
    // A sheet that does not parse is reported and contributes nothing.
    if (log_.Contains(host::LogLevel::Error, "not readable XML")) {
      EXPECT_FALSE(Language::Has("a"));
      EXPECT_FALSE(Language::Has("b"));
    }
  }
  host::Log::SetMinimumLevel(host::LogLevel::Normal);
}

TEST_F(LanguageTest, ASheetNestedTooDeepIsUnreadableNotACrash) {
  // The sheet and entry elements add two levels, so 60 nests to 62, under the limit of 64. The
  // other depth would exhaust the stack of a reader that recurses without a limit.
  for (const int depth : {60, 200000}) {
    std::string nested;
    for (int i = 0; i < depth; ++i) nested += "<b>";
    nested += "deep";
    for (int i = 0; i < depth; ++i) nested += "</b>";
    Sheet("EN", R"(<entry k="deep">)" + nested + R"(</entry><entry k="flat">x</entry>)");
    log_.Clear();
    Language::DoSwitch(LanguageCode::EN);
    const bool readable = depth < 64;
    EXPECT_EQ(log_.Contains(host::LogLevel::Error, "is not readable XML: elements nested deeper than 64 levels"),
              !readable)
        << depth;
    // flat is shallow itself, but an unreadable sheet loses all of its entries.
    EXPECT_EQ(Language::Has("flat"), readable) << depth;
    if (readable) {
      EXPECT_EQ(Language::Get("deep", false), "deep");
    }
  }
}

TEST_F(LanguageTest, ATextMeshWhoseRendererIsDestroyedFallsBackToItsOwn) {
  Sheet("EN", R"(<entry k="title">Title</entry>)");
  host::Scene scene;
  host::SceneObject& object = scene.CreateObject("label");
  auto& mesh = object.AddComponent<LocalizedTextMesh>();
  host::SceneObject& other = scene.CreateObject("other");
  mesh.textMesh = &other.AddComponent<host::TextRenderer>();
  scene.DestroyImmediate(other);
  // Added after the other renderer is gone, so the text mesh has to look for its own object's
  // renderer when it localizes, not when it is created.
  auto& own = object.AddComponent<host::TextRenderer>();
  mesh.LocalizeTextMesh(std::optional<std::string>("title"));
  EXPECT_EQ(own.Text(), "Title");
}

TEST(LeaderBoardItemTest, RankMedalsAndNameCut) {
  host::Scene scene;
  auto& row = scene.CreateObject("row").AddComponent<LeaderBoardItem>();
  row.name = &scene.CreateObject("name").AddComponent<host::TextRenderer>();
  row.score = &scene.CreateObject("score").AddComponent<host::TextRenderer>();
  row.num = &scene.CreateObject("num").AddComponent<host::TextRenderer>();
  row.SetValue(2, "ABCDEFGHIJK", "900");
  EXPECT_FALSE(row.num->Object().ActiveSelf());
  EXPECT_EQ(row.name->Text(), "ABCDEFGH...");
  EXPECT_EQ(row.score->Text(), "900");
  // Rank 4 shows the number again that rank 2 had hidden, so a row can be refilled. Ten characters
  // fit whole, while the eleven above were cut to eight plus dots.
  row.SetValue(4, "ABCDEFGHIJ", "10");
  EXPECT_TRUE(row.num->Object().ActiveSelf());
  EXPECT_EQ(row.num->Text(), "4");
  EXPECT_EQ(row.name->Text(), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace Kovra::Examples
