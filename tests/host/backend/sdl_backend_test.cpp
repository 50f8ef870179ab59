/*
 * Draws small lists, captures the frame and compares picked pixels or whole pictures with what the
 * commands ask for. The main fixture owns a back end, a draw list and an image: a test adds
 * commands, renders and reads pixels, and resets the list between pictures because commands
 * otherwise pile up. A second fixture adds a temporary assets folder for textures, while tests
 * that need other options create their own back end. Spot checks allow for rounding; the shape and
 * kept-layer tests demand equal pixels from two back ends.
 */
#include "host/backend/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "host/log/log.h"
#include "host/resources/resources.h"
#include "tests/host/backend/shape_command.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

constexpr Vec2 kCanvas{200.0f, 200.0f};

// Compares red, green and blue channel by channel and ignores alpha. The tolerance is inclusive:
// with 8, a pixel of (247, 8, 0) still counts as red.
bool Near(Color32 actual, Color32 expected, int tolerance = 8) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlack{0, 0, 0, 255};

// Draws on a 200x200 offscreen output with a 200x200 canvas, so canvas and output pixels match.
class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackendOptions options;
    options.width = 200;
    options.height = 200;
    backend_ = SdlBackend::Create(options);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the back
    // end without checking it.
    ASSERT_NE(backend_, nullptr);
    list_.Reset(kCanvas, Color::Blue());
  }

  // Draws the whole list again, not just a read; further pixels of the same frame can be taken
  // from image_ afterwards.
  Color32 PixelAfterDraw(int x, int y) {
    Render();
    return image_.At(x, y);
  }

  // The list is left as it is, so a second call draws the same commands again. The ASSERT returns
  // from this function alone: after a failed capture the calling test still goes on.
  void Render() {
    backend_->Draw(list_);
    ASSERT_TRUE(backend_->CaptureFrame(image_));
  }

  // Appends one red shape, which stands out from the blue the list is cleared to. A thickness of 0
  // fills the shape; a larger one draws an outline that wide.
  void Shape(ShapeKind kind, Rect box, float degrees = 0.0f, float thickness = 0.0f, float radius = 0.0f) {
    ShapeCommand shape;
    shape.kind = kind;
    shape.box = box;
    shape.color = Color::Red();
    shape.rotation.degrees = degrees;
    shape.thickness = thickness;
    shape.cornerRadius = radius;
    list_.Add(shape);
  }

  std::unique_ptr<SdlBackend> backend_;
  DrawList list_;
  FrameImage image_;
};

struct PixelCase {
  const char* what;
  int x;
  int y;
  Color32 expected;
};

// Uses EXPECT so that one wrong pixel does not hide the others. The int casts make the channels
// print as numbers, which byte-sized values would not do by themselves.
void ExpectPixels(const FrameImage& image, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    const Color32 actual = image.At(c.x, c.y);
    EXPECT_TRUE(Near(actual, c.expected)) << c.what << " at (" << c.x << ", " << c.y << ") is " << int(actual.r)
                                          << "," << int(actual.g) << "," << int(actual.b);
  }
}

TEST_F(OffscreenTest, RectangleCoversItsBoxOnTheClearColour) {
  Shape(ShapeKind::Rectangle, {50, 20, 100, 40});
  Render();
  EXPECT_EQ(image_.width, 200);
  EXPECT_EQ(image_.height, 200);
  // The box spans x 50 to 150 and y 20 to 60, so the near samples sit one or two pixels to either
  // side of its edges.
  ExpectPixels(image_, {{"inside", 100, 40, kRed},
                        {"near top-left corner", 51, 21, kRed},
                        {"near bottom-right corner", 148, 58, kRed},
                        {"left of it", 48, 40, kBlue},
                        {"below it", 100, 62, kBlue},
                        {"far away", 10, 190, kBlue}});
}

TEST_F(OffscreenTest, RotationTurnsCounterClockwiseAroundThePivot) {
  // A horizontal bar through the centre, turned 45 degrees: its right end goes up the screen.
  Shape(ShapeKind::Rectangle, {40, 95, 120, 10}, 45.0f);
  Render();
  // The bar reaches 60 from its centre. The point (130, 70) is 30 right and 30 up, about 42 along
  // the turned bar; (130, 130) is as far away across it, well past the half height of 5.
  ExpectPixels(image_, {{"centre", 100, 100, kRed},
                        {"up and right", 130, 70, kRed},
                        {"down and left", 70, 130, kRed},
                        {"down and right", 130, 130, kBlue},
                        {"where the unturned bar was", 150, 100, kBlue}});

  list_.Reset(kCanvas, Color::Blue());
  ShapeCommand aroundCorner;
  aroundCorner.box = {100, 100, 60, 10};
  aroundCorner.color = Color::Red();
  aroundCorner.rotation = {90.0f, {0.0f, 0.0f}};  // about the top-left corner: the bar points up
  list_.Add(aroundCorner);
  Render();
  // Turned up about (100, 100), the bar covers x 100 to 110 and y 40 to 100. The second point lay
  // inside it before the turn.
  ExpectPixels(image_, {{"above the corner", 104, 70, kRed}, {"right of the corner", 130, 104, kBlue}});
}

TEST_F(OffscreenTest, CurvedShapesKeepTheirOutline) {
  Shape(ShapeKind::Circle, {50, 50, 100, 100});
  Render();
  // The radius is 50 about (100, 100): the edge sample is 47 from the centre, the box corner
  // sample about 64.
  ExpectPixels(image_, {{"circle centre", 100, 100, kRed},
                        {"just inside the edge", 100, 53, kRed},
                        {"box corner outside the circle", 55, 55, kBlue}});

  list_.Reset(kCanvas, Color::Blue());
  Shape(ShapeKind::Ring, {50, 50, 100, 100}, 0.0f, 10.0f);
  Render();
  // The band grows inwards, from radius 50 to 40. The two band samples are 45 from the centre and
  // the outside one is 55.
  ExpectPixels(image_, {{"ring hole", 100, 100, kBlue},
                        {"ring band", 100, 55, kRed},
                        {"ring band left", 55, 100, kRed},
                        {"outside the ring", 100, 45, kBlue}});

  list_.Reset(kCanvas, Color::Blue());
  Shape(ShapeKind::RoundedRectangle, {50, 50, 100, 60}, 0.0f, 0.0f, 20.0f);
  Render();
  // The corner's circle has its centre at (70, 70) and radius 20. The point (52, 52) is about 25
  // from it and so cut off, while the other two lie on the straight parts of the edge.
  ExpectPixels(image_, {{"rounded corner cut off", 52, 52, kBlue},
                        {"edge middle", 100, 52, kRed},
                        {"side middle", 52, 80, kRed}});

  list_.Reset(kCanvas, Color::Blue());
  Shape(ShapeKind::Rectangle, {50, 50, 100, 100}, 0.0f, 8.0f);
  Render();
  // The outline is 8 wide inside the box, so its left side covers x 50 to 58.
  ExpectPixels(image_, {{"outline", 54, 100, kRed}, {"outline's inside", 100, 100, kBlue}});
}

TEST_F(OffscreenTest, TranslucentColoursBlendWithWhatIsBelow) {
  ShapeCommand veil;
  veil.box = {0, 0, 100, 100};
  veil.color = Color::Red().WithAlpha(0.5f);
  list_.Add(veil);
  const Color32 pixel = PixelAfterDraw(50, 50);
  // Half of red over blue leaves about 128 in both channels; the wider tolerance allows for
  // rounding in the blend.
  EXPECT_TRUE(Near(pixel, {128, 0, 128, 255}, 12)) << int(pixel.r) << "," << int(pixel.b);
}

TEST_F(OffscreenTest, GradientRunsFromTopColourToBottomColour) {
  list_.Add(GradientQuadCommand{{0, 0, 200, 200}, Color::Red(), Color::Green(), {}});
  Render();
  // Row 1 is less than a hundredth of the way down, so about 2 of 255 should be green there.
  const Color32 top = image_.At(100, 1);
  const Color32 middle = image_.At(100, 100);
  const Color32 bottom = image_.At(100, 198);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.g, 15);
  EXPECT_GT(bottom.g, 240);
  EXPECT_LT(bottom.r, 15);
  EXPECT_NEAR(middle.r, 128, 20);
  EXPECT_NEAR(middle.g, 128, 20);
}

TEST_F(OffscreenTest, LineStripAndMeshDrawTheirTriangles) {
  const Vec2 points[] = {{20, 180}, {100, 180}, {100, 120}};
  // A width of 6 is centred on the points: the first segment covers y 177 to 183, which leaves the
  // sample at 170 outside.
  list_.AddLineStrip(points, 6.0f, Color::Red());
  const MeshVertex triangle[] = {{{20, 20}, {0, 255, 0, 255}, {}}, {{100, 20}, {0, 255, 0, 255}, {}},
                                 {{20, 100}, {0, 255, 0, 255}, {}}};
  const uint32_t indices[] = {0, 1, 2};
  list_.AddMesh(triangle, indices);
  // There are three vertices, so index 7 points past them. The entire mesh must be dropped, and
  // the valid one added before it must still be drawn.
  const uint32_t badIndices[] = {0, 1, 7};
  const MeshVertex elsewhere[] = {{{150, 20}, {255, 0, 0, 255}, {}}, {{190, 20}, {255, 0, 0, 255}, {}},
                                  {{150, 60}, {255, 0, 0, 255}, {}}};
  list_.AddMesh(elsewhere, badIndices);
  Render();
  // The green triangle's long side runs along x + y = 120: (40, 40) is on the near side and (90,
  // 90) beyond it. The point (155, 25) would be covered if the first three vertices of the bad
  // mesh were drawn.
  ExpectPixels(image_, {{"horizontal segment", 60, 180, kRed},
                        {"vertical segment", 100, 150, kRed},
                        {"joint", 100, 180, kRed},
                        {"beside the line", 60, 170, kBlue},
                        {"mesh", 40, 40, kGreen},
                        {"mesh's far side of the diagonal", 90, 90, kBlue},
                        {"mesh with an index past its vertices draws nothing", 155, 25, kBlue}});
}

TEST_F(OffscreenTest, ClipsIntersectAndPopRestoresTheOuterOne) {
  list_.PushClip({50, 50, 100, 100});
  // Together with the outer clip this leaves x 100 to 150 and y 50 to 150, although this clip
  // alone reaches beyond the outer one.
  list_.PushClip({100, 0, 100, 200});
  Shape(ShapeKind::Rectangle, {0, 0, 200, 200});
  list_.PopClip();
  ShapeCommand green;
  // Spans the canvas from y 0 to 60. With the outer clip back in force, only x 50 to 150 and y 50
  // to 60 of it may show.
  green.box = {0, 0, 200, 60};
  green.color = Color::Green();
  list_.Add(green);
  list_.PopClip();
  list_.PopClip();  // unmatched: ignored
  Render();
  ExpectPixels(image_, {{"inside both clips", 120, 120, kRed},
                        {"inside only the outer clip", 70, 120, kBlue},
                        {"outside every clip", 10, 10, kBlue},
                        {"after the pop, the outer clip", 70, 55, kGreen},
                        {"after the pop, still outside the outer clip", 70, 40, kBlue}});
}

TEST_F(OffscreenTest, TextDrawsInsideItsBoxOnTheAlignedSide) {
  TextCommand text;
  text.box = {0, 0, 200, 60};
  text.fontSize = 40.0f;
  text.color = Color::White();
  text.horizontal = TextAlign::End;
  text.vertical = TextAlign::Center;
  list_.AddText("Hi", text);
  Render();
  int lit = 0;
  int litLeftHalf = 0;
  int litOutsideBox = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      // The wide tolerance leaves the faintest smoothed edges of the letters uncounted.
      if (Near(image_.At(x, y), kBlue, 40)) continue;
      ++lit;
      if (x < 100) ++litLeftHalf;
      if (y >= 60) ++litOutsideBox;
    }
  }
  // Guards the two zero checks below, which an empty picture would also pass.
  EXPECT_GT(lit, 50);
  EXPECT_EQ(litLeftHalf, 0);
  EXPECT_EQ(litOutsideBox, 0);
}

// A fitted text stays in its box: a word too wide is drawn smaller, never split over two
// lines; words wrap between them; the floor is kept even when the text then overflows.
TEST_F(OffscreenTest, FittedTextShrinksAndBreaksOnlyBetweenWords) {
  struct Case {
    const char* text;
    Rect box;
    bool wrap;
    float minFontSize;  // infinite: no shrinking
    int lines;          // bands of lit rows
    bool inside;
  };
  // Not zero: shrinking from the starting size of 40 may go down to 8 in the cases that use it.
  constexpr float kNoFloor = 8.0f;
  // The same two words take two lines in a box 120 high but one smaller line in a box 40 high. The
  // last case has a floor above its font size, so the text stays large and must overflow.
  const Case cases[] = {
      {"Trophies", {10, 10, 110, 60}, true, kNoFloor, 1, true},
      {"Statistiques", {10, 10, 120, 50}, false, kNoFloor, 1, true},
      {"Rangliste Rangliste", {10, 10, 180, 120}, true, kNoFloor, 2, true},
      {"Rangliste Rangliste", {10, 10, 180, 40}, true, kNoFloor, 1, true},
      {"Statistiques", {10, 10, 120, 50}, false, std::numeric_limits<float>::infinity(), 1, false},
  };
  for (const Case& c : cases) {
    list_.Reset(kCanvas, Color::Blue());
    TextCommand text;
    text.box = c.box;
    text.fontSize = 40.0f;
    text.fit = true;
    text.minFontSize = c.minFontSize;
    text.wrap = c.wrap;
    text.horizontal = TextAlign::Center;
    text.vertical = TextAlign::Center;
    list_.AddText(c.text, text);
    Render();
    int outside = 0;
    int bands = 0;
    bool previousLit = false;
    // Counts lines as runs of lit rows: a band starts where a lit row follows an unlit one. The
    // tall letters in these words bridge the gap below the dot of an i, which would otherwise
    // split a line in two.
    for (int y = 0; y < 200; ++y) {
      bool rowLit = false;
      for (int x = 0; x < 200; ++x) {
        if (Near(image_.At(x, y), kBlue, 40)) continue;
        rowLit = true;
        // Tests the pixel's centre, so a pixel on the box's edge belongs to one side only.
        if (!c.box.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) ++outside;
      }
      if (rowLit && !previousLit) ++bands;
      previousLit = rowLit;
    }
    EXPECT_EQ(bands, c.lines) << c.text << " in " << c.box.width << "x" << c.box.height;
    EXPECT_EQ(outside == 0, c.inside) << c.text << " in " << c.box.width << "x" << c.box.height;
    // Asks for the placement of the text command just added. The list has to be the same one,
    // since the command refers to its string by a range.
    const std::optional<Rect> placed = backend_->PlaceText(list_, std::get<TextCommand>(list_.Commands().back()));
    ASSERT_TRUE(placed.has_value());
    // The reported size must agree with the pixels counted above: within the box in both
    // directions, or too large in at least one.
    EXPECT_EQ(placed->width <= c.box.width && placed->height <= c.box.height, c.inside) << c.text;
  }
}

// The "<sprite=0>" mark-up is never drawn as letters: it is the text's inline picture,
// drawn where the tag stands and tinted like the text, or nothing without a picture.
TEST_F(OffscreenTest, TheSpriteTagDrawsTheInlinePictureInItsPlace) {
  struct Case {
    const char* picture;
    bool lit;
  };
  for (const Case& c : {Case{"icons/clock", true}, Case{"", false}}) {
    list_.Reset(kCanvas, Color::Blue());
    TextCommand text;
    text.box = {0, 0, 200, 100};
    text.fontSize = 60.0f;
    text.fit = true;
    text.color = Color::White();
    text.horizontal = TextAlign::Center;
    text.vertical = TextAlign::Center;
    // The name goes into this list's string pool, so it is added after the Reset. Without a
    // picture the field keeps its default.
    if (*c.picture != '\0') text.inlinePicture = list_.AddString(c.picture);
    list_.AddText("<sprite=0>", text);
    Render();
    // The picture is a square of the line's height at the box's centre; nothing else lights.
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (Near(image_.At(x, y), kBlue, 40)) continue;
        (std::abs(x - 100) <= 40 && std::abs(y - 50) <= 40 ? inside : outside) += 1;
      }
    }
    // The window around the centre is 81 pixels square, so 200 lit pixels are a small share of it:
    // enough to tell a picture from stray edges.
    EXPECT_EQ(inside > 200, c.lit) << c.picture;
    EXPECT_EQ(outside, 0) << c.picture;
  }
}

TEST(SdlBackendText, CacheReusesTexturesAcrossColoursAndStaysBounded) {
  SdlBackendOptions options;
  options.width = 100;
  options.height = 100;
  options.textCacheCapacity = 2;
  auto backend = SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  DrawList list;
  TextCommand text;
  text.box = {0, 0, 100, 100};
  // The word stays the same while the colour changes, and one cached entry is expected after three
  // frames: the colour is no part of what tells entries apart.
  for (const Color colour : {Color::Red(), Color::Green(), Color::White()}) {
    list.Reset({100, 100});
    text.color = colour;
    list.AddText("same", text);
    backend->Draw(list);
  }
  EXPECT_EQ(backend->CachedTextCount(), 1u);

  list.Reset({100, 100});
  // Twice as many texts as the capacity of 2, all needed by a single frame.
  for (const char* word : {"one", "two", "three", "four"}) list.AddText(word, text);
  backend->Draw(list);
  // All of a frame's texts survive it even beyond the bound; only the older one goes...
  EXPECT_EQ(backend->CachedTextCount(), 4u);
  list.Reset({100, 100});
  list.AddText("four", text);
  backend->Draw(list);
  // ...and the next frame trims down to the bound.
  EXPECT_EQ(backend->CachedTextCount(), 2u);
}

TEST(SdlBackendText, MissingFontIsReportedAndDrawsNothing) {
  LogCapture capture;
  SdlBackendOptions options;
  options.width = 50;
  options.height = 50;
  options.font = "/nonexistent/font.ttf";
  auto backend = SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  DrawList list;
  list.Reset({50, 50}, Color::Blue());
  TextCommand text;
  text.box = {0, 0, 50, 50};
  list.AddText("x", text);
  // Drawn twice, with one error expected in total: the failure must not be logged again in later
  // frames.
  backend->Draw(list);
  backend->Draw(list);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
  FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  // The frame itself must still be drawn: the clear colour shows where the text would be.
  EXPECT_TRUE(Near(image.At(25, 25), kBlue));
}

TEST(SdlBackendLetterbox, CanvasIsFittedAndCentredWithBlackBars) {
  SdlBackendOptions options;
  options.width = 200;
  options.height = 200;
  auto backend = SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  DrawList list;
  // Fitting 100x200 into 200x200 gives a scale of 1 and leaves 100 pixels of width, split into
  // bars of 50. Canvas x therefore appears at x + 50 on the output.
  list.Reset({100, 200}, Color::Blue());
  ShapeCommand corner;
  corner.box = {0, 0, 10, 10};
  corner.color = Color::Red();
  list.Add(corner);
  // Drawing past the canvas edge must not spill into the bars.
  ShapeCommand spill;
  // Runs from 90 to 190 on the canvas, which is 140 to 240 on the output. The canvas ends at 150,
  // so 145 is green and 160 stays black.
  spill.box = {90, 100, 100, 10};
  spill.color = Color::Green();
  list.Add(spill);
  backend->Draw(list);
  FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  EXPECT_EQ(backend->LastLetterbox().viewport, (Rect{50, 0, 100, 200}));
  ExpectPixels(image, {{"left bar", 20, 100, kBlack},
                       {"right bar", 180, 100, kBlack},
                       {"spill stops at the canvas edge", 160, 105, kBlack},
                       {"canvas", 100, 150, kBlue},
                       {"canvas top-left corner", 55, 5, kRed},
                       {"drawn up to the edge", 145, 105, kGreen}});
}

TEST(SdlBackendOffscreen, RejectsAnImpossibleSize) {
  LogCapture capture;
  SdlBackendOptions options;
  // The height keeps its default, so a width of zero alone must be enough to refuse.
  options.width = 0;
  EXPECT_EQ(SdlBackend::Create(options), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "size"));
}

// SDL's offscreen video driver opens windows in memory, with OpenGL only in software.
TEST(SdlBackendWindow, WithoutAGpuDrawsWithTheSoftwareRenderer) {
  // The renderer's name and the log line expected below hold for a machine without a GPU.
  if (GpuDevicePresent()) GTEST_SKIP() << "this machine has a GPU";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  LogCapture capture;
  SdlBackendOptions options;
  options.mode = BackendMode::Window;
  options.width = 200;
  options.height = 200;
  auto backend = SdlBackend::Create(options);
  // Undone before the ASSERT, which can leave the test early, so the driver choice does not carry
  // over to later tests in this process.
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->RendererName(), "software");
  EXPECT_TRUE(capture.Contains(LogLevel::Normal, "Drawing with the software renderer (no GPU device)"));
  DrawList list;
  list.Reset(kCanvas, Color::Blue());
  backend->Draw(list);
  FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  EXPECT_TRUE(Near(image.At(100, 100), kBlue));
}

// Reads a PNG size field. The bytes are widened before the shift, because as plain ints a first
// byte of 0x80 or more would overflow at 24 bits. The bytes 00 00 02 1C give 2 * 256 + 28 = 540.
uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

TEST(SdlBackendScreenshot, WritesAPngOfTheOutputSize) {
  test_support::TempDir dir;
  auto backend = SdlBackend::Create();
  ASSERT_NE(backend, nullptr);
  LogCapture capture;
  // A back end that has not drawn has no frame to save, so this must return false.
  EXPECT_FALSE(backend->SaveScreenshot(dir / "before.png"));  // nothing drawn yet

  DrawList list;
  list.Reset(DrawList::kReferenceCanvas, Color::Blue());
  backend->Draw(list);
  // The shots folder does not exist yet; saving has to create it.
  const auto path = dir.Path() / "shots" / "frame.png";
  ASSERT_TRUE(backend->SaveScreenshot(path));

  std::ifstream file(path, std::ios::binary);
  unsigned char header[24] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  // The stream turns false if the file held fewer than 24 bytes, so the checks below read real
  // data.
  ASSERT_TRUE(file);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, header));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 12), 4), "IHDR");
  // Width and height follow the chunk's type, at bytes 16 and 20. The default options give the
  // 540x960 size expected here.
  EXPECT_EQ(BigEndian(header + 16), 540u);
  EXPECT_EQ(BigEndian(header + 20), 960u);
}

// Textures come from an assets folder; the test makes its picture with the back end itself.
class TextureTest : public OffscreenTest {
 protected:
  // The base SetUp runs first because it creates the back end that draws the picture. The old root
  // is read before the new one is set, so TearDown can put it back.
  void SetUp() override {
    OffscreenTest::SetUp();
    previousRoot_ = Resources::Root();
    Resources::SetRoot(assets_.Path());
    // A 200x200 picture: a green square inside a 20-pixel red frame.
    list_.Reset(kCanvas, Color::Red());
    ShapeCommand centre;
    centre.box = {20, 20, 160, 160};
    centre.color = Color::Green();
    list_.Add(centre);
    backend_->Draw(list_);
    ASSERT_TRUE(backend_->SaveScreenshot(assets_.Path() / "ui" / "framed.png"));
    // Cleared again so that the test starts from an empty blue list, as with the base fixture.
    list_.Reset(kCanvas, Color::Blue());
  }
  // The root is shared by the whole process; left unchanged it would point later tests at a
  // deleted temporary folder.
  void TearDown() override { Resources::SetRoot(previousRoot_); }

  test_support::TempDir assets_;
  std::filesystem::path previousRoot_;
};

TEST_F(TextureTest, TexturedQuadMapsItsUvRect) {
  TexturedQuadCommand quad;
  quad.box = {0, 0, 100, 100};
  // Half of 200 in each direction is 100 pixels of picture on a quad of 100, so one picture pixel
  // falls on one output pixel: the 20-pixel frame ends at x 20 and y 20.
  quad.uv = {0.0f, 0.0f, 0.5f, 0.5f};  // the picture's top-left quarter: frame at top and left
  list_.AddTexturedQuad("ui/framed", quad);
  Render();
  ExpectPixels(image_, {{"frame", 15, 50, kRed},
                        {"inside the frame", 60, 60, kGreen},
                        {"outside the quad", 150, 150, kBlue}});
}

TEST_F(TextureTest, SlicedQuadKeepsItsBorderWidth) {
  SlicedQuadCommand sliced;
  sliced.box = {0, 0, 200, 100};
  // Measured in pixels of the picture, matching its 20-pixel frame; the scale below then halves it
  // on the output.
  sliced.border = {20, 20, 20, 20};
  sliced.borderScale = 0.5f;  // a 10-pixel frame on screen
  list_.AddSlicedQuad("ui/framed", sliced);
  sliced.box = {0, 120, 200, 80};
  // The same command again with the middle left open, and the picture named with its extension:
  // both names must lead to the same file.
  sliced.fillCenter = false;
  list_.AddSlicedQuad("ui/framed.png", sliced);
  Render();
  // With a border of 10, x 5 is inside it and x 13 just past it. The centre of the lower quad
  // shows the blue behind.
  ExpectPixels(image_, {{"left border", 5, 50, kRed},
                        {"top border", 100, 5, kRed},
                        {"right border", 195, 50, kRed},
                        {"just past the border", 13, 50, kGreen},
                        {"centre", 100, 50, kGreen},
                        {"unfilled centre", 100, 160, kBlue},
                        {"border of the unfilled one", 5, 160, kRed}});
}

TEST_F(TextureTest, MissingTextureIsReportedOnceAndDrawsNothing) {
  LogCapture capture;
  TexturedQuadCommand quad;
  quad.box = {0, 0, 100, 100};
  list_.AddTexturedQuad("ui/absent", quad);
  list_.AddTexturedQuad("../outside", quad);
  Render();
  Render();
  // Two names drawn in two frames give two warnings, not four. The second name points outside the
  // assets folder and must be reported in the same way.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "ui/absent"));
  EXPECT_TRUE(Near(image_.At(50, 50), kBlue));
}



// Shapes that overlap, turn, reach off the canvas, fade, are tiny, and outlines and
// gradients of both kinds: the back end draws each list as the plain way does.
TEST(SdlBackendShapes, ShapesAndGradientsLookAsWhenEveryTriangleIsBlendedAlone) {
  // Translucent colours reveal a pixel that is blended twice where triangles meet, which an opaque
  // colour would hide.
  const Color glass{1, 1, 1, 0.45f};
  const Color smoke{0.2f, 0.2f, 0.3f, 0.3f};
  const Color gold{1, 0.85f, 0.2f, 1};
  struct Case {
    const char* what;
    std::vector<DrawCommand> commands;
  };
  const Case cases[] = {
      {"translucent circles over one another",
       {MakeShape(ShapeKind::Circle, {20.3f, 30.7f, 90, 90}, glass), MakeShape(ShapeKind::Circle, {60.5f, 50.2f, 70, 70}, smoke),
        MakeShape(ShapeKind::Circle, {100, 100, 3.2f, 3.2f}, glass)}},
      {"rounded boxes, turned and not",
       {MakeShape(ShapeKind::RoundedRectangle, {30, 30, 120, 80}, smoke, 0, 0, 20),
        MakeShape(ShapeKind::RoundedRectangle, {50.5f, 60.25f, 90, 90}, gold, 17, 0, 25),
        MakeShape(ShapeKind::Rectangle, {10, 120, 180, 40}, glass, -8)}},
      {"off the canvas on every side", {MakeShape(ShapeKind::Circle, {-40.6f, -30.3f, 100, 100}, glass),
                                        MakeShape(ShapeKind::RoundedRectangle, {150, 150, 120, 120}, smoke, 0, 0, 30)}},
      {"outlines opaque and translucent",
       {MakeShape(ShapeKind::Ring, {20, 20, 150, 150}, gold, 0, 10), MakeShape(ShapeKind::RoundedRectangle, {40, 40, 120, 90}, glass, 0, 8, 20),
        MakeShape(ShapeKind::Rectangle, {30.5f, 100.5f, 100, 60}, smoke, 0, 6)}},
      {"gradients", {GradientQuadCommand{{0, 0, 200, 120}, Color{0.9f, 0.93f, 0.96f, 1}, Color{1, 1, 1, 1}, {}},
                     GradientQuadCommand{{20, 40, 150, 150}, Color{1, 0, 0, 0.6f}, Color{0, 0, 1, 0.2f}, {25, {0.5f, 0.5f}}},
                     GradientQuadCommand{{10, 150, 180, 40}, Color{0, 1, 0, 0.5f}, Color{0, 1, 0, 0.5f}, {}}}},
  };
  SdlBackendOptions options;
  options.width = 200;
  options.height = 200;
  auto backend = SdlBackend::Create(options);
  // This option is the one difference between the two back ends; the second serves as the
  // reference.
  options.plainShapes = true;
  auto plainBackend = SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  ASSERT_NE(plainBackend, nullptr);
  DrawList list;
  FrameImage drawn;
  FrameImage plain;
  // The list, drawn by both back ends and captured.
  auto drawBoth = [&] {
    backend->Draw(list);
    plainBackend->Draw(list);
    return backend->CaptureFrame(drawn) && plainBackend->CaptureFrame(plain);
  };
  for (const Case& c : cases) {
    list.Reset(kCanvas, Color{0.1f, 0.4f, 0.3f, 1});
    for (const DrawCommand& command : c.commands) list.Add(command);
    ASSERT_TRUE(drawBoth());
    size_t different = 0;
    // Counts pixels that differ at all. There is no tolerance, so a rounding difference of one
    // step already fails.
    for (size_t i = 0; i < plain.pixels.size(); ++i) different += plain.pixels[i] == drawn.pixels[i] ? 0 : 1;
    EXPECT_EQ(different, 0u) << c.what;
  }
  // A tall shaded background scrolling by fractions of a pixel, across the top edge.
  for (const float y : {-137.3f, -136.8f, -0.4f, 0.6f, 12.2f, 12.7f}) {
    list.Reset(kCanvas, Color::Black());
    list.Add(GradientQuadCommand{{0, y, 200, 500}, Color{0.9f, 0.2f, 0.4f, 1}, Color{0.1f, 0.8f, 1, 1}, {}});
    // Reaches from 60 above the background's top edge to 30 below it, so the edge is also seen
    // through a translucent gradient.
    list.Add(GradientQuadCommand{{0, y - 60, 200, 90}, Color{0, 0, 0, 0.1f}, Color{1, 1, 1, 0.9f}, {}});
    ASSERT_TRUE(drawBoth());
    EXPECT_TRUE(plain.pixels == drawn.pixels) << "background at " << y;
  }
  // Translucent shapes that come back frame after frame, still or moved by whole pixels,
  // over a background that changes; one reaches off the left edge, one is small.
  const float moves[] = {0, 0, 0, 0, 3, 3, 3, 7.5f, 7.5f, 7.5f};
  for (size_t frame = 0; frame < std::size(moves); ++frame) {
    const float move = moves[frame];
    // Red rises by 0.05 a frame, from 0.1 to 0.55. A shape copied together with an old background
    // would therefore show as a difference.
    list.Reset(kCanvas, Color{0.1f + 0.05f * static_cast<float>(frame), 0.4f, 0.3f, 1});
    list.Add(MakeShape(ShapeKind::RoundedRectangle, {30.3f + move, 40.6f, 120, 90}, smoke, 0, 0, 20));
    list.Add(MakeShape(ShapeKind::Circle, {-20.4f + move, 100.2f, 90, 90}, glass));
    list.Add(MakeShape(ShapeKind::Rectangle, {100.25f, 10.5f + move, 80, 70}, glass));
    list.Add(MakeShape(ShapeKind::Circle, {150.5f, 150.5f + move, 20, 20}, smoke));
    ASSERT_TRUE(drawBoth());
    EXPECT_TRUE(plain.pixels == drawn.pixels) << "frame " << frame;
  }
}

// Frames that begin alike: the second and later frames copy the kept beginning back, and
// every frame is the very picture a fresh back end draws from the same list.
TEST(SdlBackendKeptLayer, FramesBeginningAlikeAreDrawnAsFromScratch) {
  // Builds five commands: gradient, ring, clip push, dot, clip pop. The x moves the dot alone, the
  // fourth command, while another background already changes the first.
  auto frame = [](DrawList& list, float x, Color background) {
    list.Reset(kCanvas, Color::Blue());
    list.Add(GradientQuadCommand{{0, 0, 200, 200}, background, Color::Black(), {}});
    ShapeCommand ring;
    ring.kind = ShapeKind::Ring;
    ring.box = {20, 20, 160, 160};
    ring.thickness = 12;
    ring.color = Color{1, 1, 1, 0.5f};
    list.Add(ring);
    list.PushClip({0, 0, 200, 120});
    ShapeCommand dot;
    dot.kind = ShapeKind::Circle;
    dot.box = {x, 90, 50, 50};
    dot.color = Color{1, 0, 0, 0.7f};
    list.Add(dot);
    list.PopClip();
  };
  SdlBackendOptions options;
  options.width = 200;
  options.height = 200;
  auto kept = SdlBackend::Create(options);
  ASSERT_NE(kept, nullptr);
  struct Step {
    float x;
    Color background;
    size_t keptCommands;
  };
  const Color teal{0, 0.5f, 0.5f, 1};
  // A beginning is kept once two frames share it, and copied back from the third on.
  const Step steps[] = {{10, teal, 0},           {30.5f, teal, 0},          {60, teal, 2},
                        {60, Color::White(), 0}, {70, Color::White(), 0}, {80, Color::White(), 2}};
  DrawList list;
  FrameImage drawn;
  FrameImage fresh;
  for (const Step& step : steps) {
    frame(list, step.x, step.background);
    kept->Draw(list);
    EXPECT_EQ(kept->LastKeptCommands(), step.keptCommands) << "dot at " << step.x;
    ASSERT_TRUE(kept->CaptureFrame(drawn));
    // A new back end for each step has no earlier frame to copy from, so its picture comes from
    // the list alone.
    auto scratch = SdlBackend::Create(options);
    scratch->Draw(list);
    ASSERT_TRUE(scratch->CaptureFrame(fresh));
    // Compared exactly in all steps, those that copy nothing back included, so that storing the
    // beginning must not alter the frame either.
    EXPECT_TRUE(drawn.pixels == fresh.pixels) << "dot at " << step.x;
  }
}

}  // namespace
}  // namespace host
