/*
 * Tests sharing from the request down to the native share sheet, which a recording object
 * replaces, along with the screenshots and artwork that go with it. Pictures are written into a
 * temporary data folder, so the tests can look at the files as well as at the recorded shares. The
 * score share is also run through the command registry, with a recorder in place of the share
 * command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "host/capture/frame_capture.h"
#include "host/device/application.h"
#include "registry/pg_com.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/schedule/scheduler.h"
#include "platform/native/native_sharing.h"
#include "registry/pg_sig.h"
#include "services/share/global_sharetor.h"
#include "services/share/logo_to_share_monom.h"
#include "services/share/screenshot_makerr.h"
#include "services/share/share_game_score_jcom.h"
#include "services/share/share_item_jcommand.h"
#include "tests/support/temp_dir.h"

namespace {

// The pixel vector must hold width * height entries, here 8 * 8 = 64.
std::shared_ptr<const host::Texture> Picture() {
  host::FrameImage image;
  image.width = 8;
  image.height = 8;
  image.pixels.assign(64, host::Color32{10, 20, 30, 255});
  return std::make_shared<const host::Texture>(std::move(image));
}

// The buffer starts as four zero bytes, so a missing or short file gives zeros and the comparison
// fails without a crash.
std::string Head(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  return head;
}

class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data path is global, so the old one is kept before it is replaced and put back in
    // TearDown.
    previousData = host::Application::PersistentDataPath();
    host::Application::SetPersistentDataPath(data.Path());
    platform::UseNativeSharing(&sharing);
  }
  void TearDown() override {
    platform::UseNativeSharing(nullptr);
    host::Application::SetPersistentDataPath(previousData);
  }

  test_support::TempDir data;
  std::filesystem::path previousData;
  platform::RecordingNativeSharing sharing;
  ShareItemJCommand command;
};

TEST_F(ShareTest, PictureIsWrittenUnderItsBareNameAsJpegWhateverItsExtension) {
  struct Case {
    const char* name;
    std::string head;
  };
  // JPEG files begin with the bytes FF D8 FF. The .png names expect them too, because the name is
  // kept as it is while the content is still JPEG.
  for (const Case& c : {Case{"Vemto_Score.jpg", "\xFF\xD8\xFF"}, Case{"VemtoCharacter.png", "\xFF\xD8\xFF"},
                        Case{"Card.PNG", "\xFF\xD8\xFF"}}) {
    ShareItemsTO request;
    request.ShareTextureAndText(Picture(), c.name, "look");
    command.Execute(request);
    ASSERT_FALSE(sharing.shares.empty());
    const auto& share = sharing.shares.back();
    EXPECT_EQ(share.text, "look");
    EXPECT_EQ(share.subject, "");
    EXPECT_EQ(share.chooserTitle, "");
    ASSERT_TRUE(share.imagePath.has_value()) << c.name;
    EXPECT_EQ(*share.imagePath, data.Path() / c.name);
    // Head returns four bytes and the expected mark has three, so only that many are compared.
    EXPECT_EQ(Head(*share.imagePath).substr(0, c.head.size()), c.head) << c.name;
  }
}

TEST_F(ShareTest, WithoutAUsablePictureOnlyTheTextGoes) {
  // A name is used only if it is a plain file name: one with a folder part, an empty one and ".."
  // all lose the picture but still send the text.
  const char* names[] = {"../escape.jpg", "sub/dir.jpg", "", ".."};
  for (const char* name : names) {
    ShareItemsTO request;
    request.ShareTextureAndText(Picture(), name, "text");
    command.Execute(request);
    ASSERT_FALSE(sharing.shares.empty());
    EXPECT_FALSE(sharing.shares.back().imagePath.has_value()) << name;
  }
  ShareItemsTO noPhoto;
  noPhoto.ShareTextureAndText(nullptr, "Vemto_Score.jpg", "text");
  command.Execute(noPhoto);
  EXPECT_FALSE(sharing.shares.back().imagePath.has_value());
  EXPECT_EQ(sharing.shares.back().text, "text");
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "Vemto_Score.jpg"));
  // "../escape.jpg" would have landed one level above the data folder.
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "escape.jpg"));

  ShareItemsTO textOnly;
  textOnly.ShareOnlyText("hello");
  command.Execute(textOnly);
  EXPECT_EQ(sharing.shares.back().text, "hello");
  // Still empty after all the requests above, so none of them left a file behind.
  EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST_F(ShareTest, CapturesQueueAndEachMakerIsAnswered) {
  host::Engine engine;
  auto& first = engine.GetScene().CreateObject("First").AddComponent<ScreenshotMakerr>();
  auto& second = engine.GetScene().CreateObject("Second").AddComponent<ScreenshotMakerr>();
  int answers = 0;
  // Adds one only for a photo that is not null, so a failed capture would leave the total below 2.
  const auto count = host::Delegate<void(ScreenshotMakerr::Photo)>::FromCallable(
      &answers, &answers, [&answers](ScreenshotMakerr::Photo photo) { answers += photo != nullptr; });
  first.OnScreenshotReady.Add(count);
  second.OnScreenshotReady.Add(count);
  first.GetScreenshot(false);
  second.GetScreenshot(false);
  // Both requests are waiting by now, and this single call must answer the two of them.
  host::FrameCapture::Shared().Serve([](host::FrameImage& image) {
    image = Picture()->Image();
    return true;
  });
  EXPECT_EQ(answers, 2);
  EXPECT_NE(first.LastTexture(), nullptr);
  // A second shared owner: destroying the maker's photo drops only the maker's own reference.
  const ScreenshotMakerr::Photo kept = first.LastTexture();
  first.DestroyLastTakeTex();
  EXPECT_EQ(first.LastTexture(), nullptr);
  EXPECT_EQ(kept->Width(), 8) << "a holder of the photo keeps it";
}

// The score share runs the registry's share command, 0.4 s after each tap: two quick taps
// ask for the share sheet twice; without a photo of a loss the text alone goes.
TEST_F(ShareTest, ScoreShareGoesThroughTheRegistrysShareCommandAfterTheWait) {
  struct Recorder : pgCOM::JCommand<ShareItemsTO> {
    void Execute(ShareItemsTO request) override { kinds.push_back(request.SharingItem); }
    std::vector<ShareItemsTO::SharingItems> kinds;
  };
  // Static, so the maker can set it without a capture. It does not own the recorder; the command
  // set does, once the pointer has been moved into it.
  static Recorder* recorder = nullptr;
  pgCOM::SetMaker([] {
    pgCOM::Commands commands;
    auto made = std::make_unique<Recorder>();
    recorder = made.get();
    commands.ShareItemCommand = std::move(made);
    commands.ShareGameCom = std::make_unique<ShareGameScoreJCom>();
    return commands;
  });
  host::Engine engine;
  host::Scheduler scheduler{engine};
  // The taps fall at 0 and 0.2 s, so they are due at 0.4 and 0.6 s. The checks come at 0.2 s with
  // none sent, 0.45 s with one and 0.7 s with both.
  pgCOM::ShareGameCom().Execute();
  engine.StepSeconds(0.2f);
  pgCOM::ShareGameCom().Execute();
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(recorder->kinds.empty());
  engine.StepSeconds(0.25f);
  EXPECT_EQ(recorder->kinds.size(), 1u);
  engine.StepSeconds(0.25f);
  EXPECT_EQ(recorder->kinds, (std::vector<ShareItemsTO::SharingItems>(2, ShareItemsTO::SharingItems::OnlyMessage)));
  // The maker is shared, so it is taken out again to keep the recorder from serving later tests.
  pgCOM::SetMaker(nullptr);
}

// Each way of sharing reaches the share sheet with an empty subject, the given title and
// the picture only where one is given.
TEST_F(ShareTest, TheShareFrontHandsEachShareToTheSheet) {
  using Share = platform::RecordingNativeSharing::Share;
  const std::filesystem::path picture = "/data/card.jpg";
  GlobalSharetor::ShareImage(picture, "title");
  GlobalSharetor::ShareText("text", "title");
  GlobalSharetor::ShareImageAndText(picture, "text", "title");
  GlobalSharetor::ShareImageAndTextAndroid("text", "subject", "title", std::nullopt);
  // In the order of the calls above. Sharing only an image gives no text at all rather than an
  // empty one, and only the last call passes a subject of its own.
  const std::vector<Share> expected{{std::nullopt, "", "title", picture},
                                    {"text", "", "title", std::nullopt},
                                    {"text", "", "title", picture},
                                    {"text", "subject", "title", std::nullopt}};
  ASSERT_EQ(sharing.shares.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sharing.shares[i].text, expected[i].text);
    EXPECT_EQ(sharing.shares[i].subject, expected[i].subject);
    EXPECT_EQ(sharing.shares[i].chooserTitle, expected[i].chooserTitle);
    EXPECT_EQ(sharing.shares[i].imagePath, expected[i].imagePath);
  }
}

// Share artwork hides when it starts and shows only around a screenshot, though its own
// object is inactive in between.
TEST(LogoToShare, ShowsOnlyFromBeforeAScreenshotToAfterIt) {
  host::Engine engine;
  host::SceneObject& logo = engine.GetScene().CreateObject("Logo");
  logo.AddComponent<LogoToShareMonom>();
  // The logo hides itself during this first frame, not when it is added.
  engine.StepFrame();
  EXPECT_FALSE(logo.ActiveSelf());
  pgSIG::UI().ScreenshotLayerStateChanged.Fire(ScreenshotLayerState::BEFORE_SCREENSHOT);
  // No frame is stepped after the signal, so the change must happen inside Fire.
  EXPECT_TRUE(logo.ActiveSelf());
  pgSIG::UI().ScreenshotLayerStateChanged.Fire(ScreenshotLayerState::AFTER_SCREENSHOT);
  EXPECT_FALSE(logo.ActiveSelf());
}

}  // namespace
