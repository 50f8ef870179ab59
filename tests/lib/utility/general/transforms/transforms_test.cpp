/*
 * Runs the text fitting, transform, mesh and scroll helpers against small scenes and checks the
 * results against hand-worked numbers. The text tests first use a fake mesh whose width is a plain
 * character count, then the host's own text renderer, where only bounds can be checked because
 * glyph widths depend on the font. The transform, mesh and scroll tests build objects in an
 * engine's scene, and those that look at deferred destruction must step a frame before the outcome
 * shows. One test switches the static editor state and has to put it back, as that state is not
 * tied to an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "host/debug/gizmos.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/ui/ui_image.h"
#include "host/render/camera.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene.h"
#include "host/ui/rect_transform.h"
#include "host/ui/scroll_view.h"
#include "lib/utility/general/transforms/text_mesh_extensions.h"
#include "lib/utility/general/transforms/transform_extensions.h"
#include "lib/utility/general/transforms/ui_utility.h"

using namespace Kovra::Extensions;
namespace GE = Kovra::Extensions::General::GeneralExtensions;
namespace TX = Kovra::Extensions::TransformExtensions;
using host::Vec3;

namespace {

// Measures one world unit per code unit of the widest line.
struct FakeTextMesh {
  std::string text;
  // Keeps each text that was set, in order, so a test can look at the helper's intermediate tries
  // as well as the final result.
  std::vector<std::string> shown;
  void SetText(std::string t) {
    text = std::move(t);
    shown.push_back(text);
  }
  float RenderedWidth() const {
    size_t widest = 0, current = 0;
    for (char c : text) {
      // A line break restarts the count, so "ab\ncde" is 3 wide, not 5 or 6.
      current = c == '\n' ? 0 : current + 1;
      widest = std::max(widest, current);
    }
    return static_cast<float>(widest);
  }
};

TEST(TextMeshExtensions, Truncation) {
  FakeTextMesh mesh;
  TextMeshExtensions::SetTextTruncated(mesh, "short", "...", 10);
  EXPECT_EQ(mesh.text, "short");
  // The suffix counts towards the limit: "a lon" takes 5 units and the three dots 3, which makes
  // exactly 8.
  TextMeshExtensions::SetTextTruncated(mesh, "a longer title", "...", 8);
  EXPECT_EQ(mesh.text, "a lon...");
  // The suffix alone is 6 wide and cannot fit into 4, so the result is empty rather than a bare
  // suffix.
  TextMeshExtensions::SetTextTruncated(mesh, "title", "......", 4);
  EXPECT_EQ(mesh.text, "");
}

// A character outside the basic plane is two code units: it goes whole, never leaving half
// of it (shown as U+FFFD, which would fit here) behind.
TEST(TextMeshExtensions, TruncationCutsWholeCharacters) {
  FakeTextMesh mesh;
  // The fake counts UTF-8 bytes, four for each emoji. Keeping one gives 2 + 4 + 1 = 7, over the
  // limit of 6, whereas a three-byte U+FFFD in its place would give exactly 6, so a helper that
  // split the character could stop there.
  TextMeshExtensions::SetTextTruncated(mesh, "ab\U0001F600\U0001F600", ".", 6);
  EXPECT_EQ(mesh.text, "ab.");
  for (const std::string& shown : mesh.shown) {
    EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos) << "a broken character was shown: " << shown;
  }
}

TEST(TextMeshExtensions, LineWrapping) {
  FakeTextMesh mesh;
  // Each word is written with a space in front of it, the first one included, so the text starts
  // with a space and that space takes up width.
  TextMeshExtensions::SetTextLineWrapped(mesh, "hi there", 20, 3);
  EXPECT_EQ(mesh.text, " hi there");
  // " alpha beta" would be 11 wide against a limit of 7, so the second word goes to a new line,
  // where " beta" takes 5.
  TextMeshExtensions::SetTextLineWrapped(mesh, "alpha beta", 7, 3);
  EXPECT_EQ(mesh.text, " alpha\n beta");
  // Two lines are the maximum; the words that would need a third line are dropped.
  TextMeshExtensions::SetTextLineWrapped(mesh, "one two three four", 5, 2);
  EXPECT_EQ(mesh.text, " one\n two");
  // A word wider than the limit fits on neither of the two lines, and only the break between them
  // is left.
  TextMeshExtensions::SetTextLineWrapped(mesh, "enormous", 3, 2);
  EXPECT_EQ(mesh.text, "\n");
  TextMeshExtensions::SetTextLineWrapped(mesh, "x", 3, 0);
  EXPECT_EQ(mesh.text, "");
}

// The helpers fit texts into the host's world text, measured in the font it is drawn with.
TEST(TextMeshExtensions, FitTheHostsWorldText) {
  host::Scene scene;
  auto& text = scene.CreateObject("label").AddComponent<host::TextRenderer>();
  text.SetSize(1.0f);
  text.SetText("iiii");
  const float narrow = text.RenderedWidth();
  text.SetText("WWWW");
  const float wide = text.RenderedWidth();
  ASSERT_GT(narrow, 0.0f) << "no font to measure with";
  EXPECT_GT(wide, narrow);
  // The width is in world units, so doubling the scale doubles it. The scale goes back to 1
  // afterwards so that the limits below apply to unscaled text.
  text.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(text.RenderedWidth(), 2 * wide, 1e-4f);
  text.GetTransform().SetLocalScale({1, 1, 1});

  TextMeshExtensions::SetTextTruncated(text, "a rather long title for a small label", "...", 6.0f);
  EXPECT_LE(text.RenderedWidth(), 6.0f);
  EXPECT_TRUE(text.Text().ends_with("...")) << text.Text();
  EXPECT_TRUE(text.Text().starts_with("a ra")) << text.Text();

  TextMeshExtensions::SetTextLineWrapped(text, "one two three four five", 5.0f, 3);
  EXPECT_LE(text.RenderedWidth(), 5.0f);
  // Two breaks mean that all three permitted lines were used.
  EXPECT_EQ(std::count(text.Text().begin(), text.Text().end(), '\n'), 2) << text.Text();
}

TEST(TransformExtensions, SettersAndConversions) {
  host::Engine engine;
  auto& parent = engine.GetScene().CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  auto& child = engine.GetScene().CreateObject("child", &parent);
  host::Transform& t = child.GetTransform();
  // The setter takes a world coordinate. With the parent at x = 10 and scale 2, world 14 becomes
  // local (14 - 10) / 2 = 2.
  GE::SetPositionX(t, 14);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.0f);
  GE::SetLocalPositionY(t, 3);
  // World z = 8 is local 4 under the scale of 2, while the local y of 3 set just before shows up
  // as world 6.
  MonoExtensions::SetPositionZ(t, 8);
  EXPECT_EQ(t.Position(), (Vec3{14, 6, 8}));
  // Moves in the parent's units: local x goes from 2 to 3, where a world step of 1 would have
  // added only 0.5.
  GE::TranslateLocal(t, {1, 0, 0});
  EXPECT_EQ(t.LocalPosition(), (Vec3{3, 3, 4}));
  ExtensionMethods::SetZScale(t, 5);
  EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 5}));
  parent.GetTransform().SetRotation(host::Quat::Euler(0, 0, 90));
  EXPECT_EQ(ExtensionMethods::WorldToLocalDirection(parent.GetTransform(), {0, 1, 0}), (Vec3{1, 0, 0}));
  // With false, neither the parent's position nor its scale is taken out, only its rotation. The
  // full inverse of this point would be (0.5, 5, 0).
  EXPECT_EQ(ExtensionMethods::WorldToLocalPosition(parent.GetTransform(), {0, 1, 0}, false), (Vec3{1, 0, 0}));
  // Scale gives (2, 0, 0), the quarter turn (0, 2, 0), and the parent's position then adds 10 to
  // x.
  const Vec3 world = TX::LocalToWorldPosition(parent.GetTransform(), {1, 0, 0});
  EXPECT_EQ(world, (Vec3{10, 2, 0}));
  EXPECT_EQ(TX::WorldToLocalPosition(parent.GetTransform(), world), (Vec3{1, 0, 0}));
  EXPECT_EQ(ExtensionMethods::GetRay(parent.GetTransform()).Direction(), (Vec3{0, 0, 1}));
  // The search includes the transform it starts from, not just the ones below it.
  EXPECT_EQ(TX::FindChildTransform(parent.GetTransform(), "parent"), &parent.GetTransform());
  EXPECT_EQ(TX::FindChildTransform(parent.GetTransform(), "child"), &t);
  auto& body = child.AddComponent<host::RigidBody>();
  body.SetVelocity({1, 2, 3});
  GE::SetVelocityZ(body, 9);
  EXPECT_EQ(body.Velocity(), (Vec3{1, 2, 9}));
  auto& cameraObject = engine.GetScene().CreateObject("camera");
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  // The child's world z is 4 * 2 = 8, which the parent's turn about z leaves alone, and 8 - (-10)
  // = 18.
  EXPECT_FLOAT_EQ(TX::GetZDistanceFromCamera(t, cameraObject.AddComponent<host::Camera>()), 18.0f);
}

TEST(TransformExtensions, ChildrenListsAndDestruction) {
  host::Engine engine;
  auto& root = engine.GetScene().CreateObject("root");
  auto& a = engine.GetScene().CreateObject("a", &root);
  engine.GetScene().CreateObject("a1", &a);
  auto& b = engine.GetScene().CreateObject("b", &root);
  b.SetActive(false);
  // Direct children only: the inactive b counts, the grandchild a1 does not.
  EXPECT_EQ(TX::GetChildTransforms(root.GetTransform()).size(), 2u);
  root.SetActive(false);
  EXPECT_TRUE(TX::GetChildTransforms(root.GetTransform()).empty());
  // An inactive root lists no children, yet they must still be destroyed, so destruction cannot
  // rely on that list.
  TX::DestroyChildren(root.GetTransform(), false);
  EXPECT_EQ(root.ChildCount(), 2u);  // deferred while the engine runs
  engine.StepFrame();
  EXPECT_EQ(root.ChildCount(), 0u);

  host::EditorState::Set(true, false);  // editing, not playing
  auto& held = engine.GetScene().CreateObject("held");
  engine.GetScene().CreateObject("x", &held);
  // While editing, the children go at once even though immediate destruction was not asked for; no
  // frame is stepped before the check.
  TX::DestroyChildren(held.GetTransform(), false);
  host::EditorState::Set(false, true);
  EXPECT_EQ(held.ChildCount(), 0u);
}

// Destroys a chosen object at once when it is destroyed itself.
struct Striker : host::Component {
  // A Ref instead of a raw pointer, because the target may already be gone when the owner is
  // destroyed; Get then gives null.
  host::Ref<host::SceneObject> target;
  void OnDestroy() override {
    if (host::SceneObject* object = target.Get()) object->GetScene().DestroyImmediate(*object);
  }
};

TEST(TransformExtensions, DestroyingChildrenSurvivesAChildThatTakesItsSiblingOrParentOrItself) {
  for (const std::string victim : {"own", "sibling", "parent"}) {
    SCOPED_TRACE(victim);
    host::Engine engine;
    host::Scene& scene = engine.GetScene();
    auto& parent = scene.CreateObject("parent");
    auto& own = scene.CreateObject("own", &parent);
    auto& sibling = scene.CreateObject("sibling", &parent);
    auto& later = scene.CreateObject("later", &parent);
    own.AddComponent<Striker>().target = victim == "own" ? &own : victim == "sibling" ? &sibling : &parent;
    // Taken before the call, since the plain references above dangle once their objects are
    // destroyed.
    const host::Ref<host::SceneObject> parentRef(&parent), siblingRef(&sibling), laterRef(&later);
    TX::DestroyChildren(parent.GetTransform(), true);
    EXPECT_FALSE(siblingRef.Alive());
    EXPECT_FALSE(laterRef.Alive());
    // The parent dies only when the striker aims at it; destroying children on its own leaves it
    // alive.
    EXPECT_EQ(parentRef.Alive(), victim != "parent");
  }
}

TEST(GeneralExtensions, RefreshingSharedMeshes) {
  host::Engine engine;
  auto mesh = host::Mesh::Quad({2, 2});
  mesh->RecalculateBounds();
  auto& object = engine.GetScene().CreateObject("shape");
  auto& collider = object.AddComponent<host::MeshCollider>(mesh);
  auto& filter = object.AddComponent<host::MeshFilter>(mesh);
  for (host::Vec3& vertex : mesh->vertices) vertex = vertex * 3.0f;  // edited behind the host's back
  // The vertices now span 6, but the collider and the stored bounds still report the old 2 until
  // something refreshes them.
  EXPECT_FLOAT_EQ(collider.WorldBounds().Size().x, 2.0f);
  EXPECT_FLOAT_EQ(mesh->bounds.Size().x, 2.0f);

  GE::ForceRefreshSharedMesh(collider);
  EXPECT_EQ(collider.SharedMesh(), mesh);
  EXPECT_FLOAT_EQ(collider.WorldBounds().Size().x, 6.0f);

  // The filter's refresh must count as a change, seen as a revision one higher, while leaving the
  // vertices as they were.
  const uint32_t revision = mesh->revision;
  const std::vector<Vec3> vertices = mesh->vertices;
  GE::ForceRefreshSharedMesh(filter);
  EXPECT_EQ(mesh->revision, revision + 1);
  EXPECT_EQ(mesh->vertices, vertices);
  EXPECT_FLOAT_EQ(mesh->bounds.Size().x, 6.0f);

  filter.SetSharedMesh(nullptr);
  GE::ForceRefreshSharedMesh(filter);  // nothing to refresh
}

TEST(GeneralExtensions, MeshesAndAlpha) {
  host::Mesh empty;
  // Indices without any vertices would point at nothing, so the helper returns an empty list for
  // them.
  empty.indices = {0, 1, 2};
  EXPECT_TRUE(GE::GetTrianglesSafe(empty).empty());
  EXPECT_EQ(GE::GetTrianglesSafe(*host::Mesh::Quad({1, 1})).size(), 6u);
  host::Engine engine;
  auto& graphic = engine.GetScene().CreateObject("g").AddComponent<host::UIImage>();
  EXPECT_EQ(&GE::Alpha(graphic, 0.25f), &graphic);
  EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.25f);
}

// Sets up a 100 by 100 viewport over content 100 wide and 400 high, holding an item 50 high. The
// content can therefore scroll 400 - 100 = 300 units vertically and not at all horizontally, until
// a test widens it.
class ScrollPositions : public ::testing::Test {
 protected:
  ScrollPositions() {
    auto& viewportObject = engine.GetScene().CreateObject("viewport");
    viewport = &viewportObject.AddComponent<host::RectTransform>();
    viewport->SetPivot({0, 1});
    viewport->SetSizeDelta({100, 100});
    scroll = &viewportObject.AddComponent<host::ScrollView>();
    auto& contentObject = engine.GetScene().CreateObject("content", &viewportObject);
    content = &contentObject.AddComponent<host::RectTransform>();
    content->SetPivot({0, 1});
    content->SetSizeDelta({100, 400});
    scroll->SetContent(content);
    auto& itemObject = engine.GetScene().CreateObject("item", &contentObject);
    item = &itemObject.AddComponent<host::RectTransform>();
    item->SetPivot({0, 1});
    item->SetSizeDelta({100, 50});
  }
  // Takes y in the content's local units, measured from its pivot at the top edge, so negative
  // values lie further down.
  void PlaceItem(float y) {
    item->GetTransform().SetPosition(content->GetTransform().TransformPoint({0, y, 0}));
  }
  host::Engine engine;
  // Borrowed pointers to components in the engine's scene; they are valid only as long as the
  // engine and the objects are.
  host::RectTransform* viewport = nullptr;
  host::RectTransform* content = nullptr;
  host::RectTransform* item = nullptr;
  host::ScrollView* scroll = nullptr;
};

TEST_F(ScrollPositions, VerticalPositionsForAnElement) {
  ASSERT_FLOAT_EQ(content->Height(), 400.0f);
  PlaceItem(0);
  // The top is 400 units above the content's bottom, and 400 / 300 is capped at 1.
  EXPECT_FLOAT_EQ(UIUtility::VerticalNormalizedPositionForRect(*scroll, *item, 0, -1), 1.0f);
  PlaceItem(-200);
  // Height above the content's bottom over the scrollable height: (400 - 200) / 300 = 2/3.
  EXPECT_NEAR(UIUtility::VerticalNormalizedPositionForRect(*scroll, *item, 0, -1), 2.0f / 3.0f, 1e-5f);
  // The third argument is a fraction of the viewport's height, clamped to 0 to 1. Here -3 acts as
  // 0, and 5 on the next line acts as 1, which gives (200 - 100) / 300 = 1/3.
  EXPECT_NEAR(UIUtility::VerticalNormalizedPositionForRect(*scroll, *item, -3, -1), 2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(UIUtility::VerticalNormalizedPositionForRect(*scroll, *item, 5, -1), 1.0f / 3.0f, 1e-5f);
  // Measured at the item's bottom edge instead of its top pivot.
  EXPECT_NEAR(UIUtility::VerticalNormalizedPositionForRect(*scroll, *item, 0, 0), 1.0f / 2.0f, 1e-5f);
  // Going from pivot 1 to pivot 0 moves down by the full height of 50.
  EXPECT_FLOAT_EQ(UIUtility::AdjustPivotY(10, *item, 0), 10 - 50.0f);
  // Content no wider than the viewport: 0 / 0 comes back as it is.
  EXPECT_TRUE(std::isnan(UIUtility::HorizontalNormalizedPositionForRect(*scroll, *item, 0)));
  content->SetSizeDelta({300, 400});
  item->GetTransform().SetPosition(content->GetTransform().TransformPoint({150, 0, 0}));
  // Half the viewport's width is taken off the item's position: (150 - 50) / (300 - 100) = 0.5.
  EXPECT_FLOAT_EQ(UIUtility::HorizontalNormalizedPositionForRect(*scroll, *item, 0.5f), 0.5f);
}

TEST_F(ScrollPositions, MissingContentFailsFirst) {
  scroll->SetContent(nullptr);
  try {
    // The call must throw before it uses the content; if it returns, the FAIL below reports it.
    UIUtility::VerticalNormalizedPositionForRect(*scroll, *item, 0, -1);
    FAIL();
  } catch (const System::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Could not retrieve content transform.");
  }
}

}  // namespace
