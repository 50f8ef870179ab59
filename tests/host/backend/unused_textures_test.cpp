/*
 * Checks that unloading unused resources releases the textures that the last drawn frame left out,
 * and that a released texture comes back when it is drawn again. The fixture makes its own
 * pictures with the back end, saves them under a temporary assets root and then draws them as
 * textured quads. A frame has to be drawn before an unload, because that frame decides what counts
 * as used.
 */
#include <gtest/gtest.h>

#include "host/backend/sdl_backend.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/resources/unused_resources.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

constexpr Vec2 kCanvas{100.0f, 100.0f};

// Two textures made with the back end itself: a red and a green picture.
class UnusedTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackendOptions options;
    options.width = 100;
    options.height = 100;
    backend_ = SdlBackend::Create(options);
    ASSERT_NE(backend_, nullptr);
    previousRoot_ = Resources::Root();
    Resources::SetRoot(assets_.Path());
    // The first pair fixes the element type, which is what lets the second be written as a bare
    // braced pair.
    for (auto [name, color] : {std::pair{"red", Color::Red()}, {"green", Color::Green()}}) {
      list_.Reset(kCanvas, color);
      backend_->Draw(list_);
      // The screenshot holds the frame just drawn, so Draw has to come first. The list has only a
      // clear colour, which makes the file one solid picture.
      ASSERT_TRUE(backend_->SaveScreenshot(assets_.Path() / "ui" / (std::string(name) + ".png")));
    }
  }
  // The root is static state, so it is put back before the temporary folder is destroyed with the
  // fixture.
  void TearDown() override { Resources::SetRoot(previousRoot_); }

  // One frame drawing these textures, side by side.
  void DrawFrame(std::initializer_list<const char*> textures) {
    list_.Reset(kCanvas, Color::Blue());
    float x = 0;
    for (const char* texture : textures) {
      TexturedQuadCommand quad;
      // Quads are half the canvas wide: the first covers x 0 to 50, which is why the pixel at (25,
      // 50) later falls inside it.
      quad.box = {x, 0, 50, 100};
      list_.AddTexturedQuad(std::string("ui/") + texture, quad);
      x += 50;
    }
    backend_->Draw(list_);
  }

  test_support::TempDir assets_;
  std::filesystem::path previousRoot_;
  std::unique_ptr<SdlBackend> backend_;
  DrawList list_;
};

TEST_F(UnusedTexturesTest, OnlyTexturesTheLastFrameDidNotDrawAreReleasedAndTheyLoadAgainWhenUsed) {
  DrawFrame({"red", "green"});
  EXPECT_EQ(UnusedResources::Unload().Total(), 0) << "both drawn in the last frame";
  DrawFrame({"green"});
  LogCapture capture;
  EXPECT_EQ(UnusedResources::Unload().released.at("texture"), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Normal, "Unused resources unloaded: 1 texture(s)"));
  EXPECT_EQ(UnusedResources::Unload().Total(), 0) << "released once";

  DrawFrame({"red"});
  FrameImage image;
  ASSERT_TRUE(backend_->CaptureFrame(image));
  const Color32 drawn = image.At(25, 50);
  EXPECT_GT(drawn.r, 200) << "the released texture is loaded again";
  EXPECT_LT(drawn.g, 50);
  EXPECT_EQ(UnusedResources::Unload().Total(), 1) << "now green is the unused one";
}

TEST(UnusedResources, WithoutACacheNothingIsReleasedAndThatIsSaid) {
  LogCapture capture;
  EXPECT_EQ(UnusedResources::Unload().Total(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Normal, "Unused resources unloaded: nothing"));
}

}  // namespace
}  // namespace host
