/*
 * Builds the character part of the game's interface in code: the home screen's way in, the
 * selection screen, the gacha screen, the unlock and benefits popups, and the clock the watch
 * character carries. BuildCharacters is the entry and needs an object named "Canvas" in the scene.
 * The builders follow one pattern: make objects under a root, add view components, point them at
 * the objects they drive, wake the root, then connect the remaining taps. The components share no
 * globals here; they work together through those pointers. The order in which children are made
 * matters, since later siblings draw over earlier ones.
 */
#include "app/scene/characters_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/scene/scene_parts.h"
#include "app/scene/ui_widgets.h"
#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_anim_view.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/gacha_panels.h"
#include "characters/gacha/gacha_screen_events.h"
#include "characters/gacha/gacha_screen_unit.h"
#include "characters/popups/char_popups.h"
#include "characters/selection/char_sel_screen.h"
#include "characters/selection/char_ui_view.h"
#include "characters/selection/selection_strip.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/watch/the_watch_views.h"
#include "characters/watch/wall_clock_view.h"
#include "shell/inject/context_boot_roots.h"
#include "gameplay/score/score_model.h"
#include "host/log/log.h"
#include "host/render/animation_clip.h"
#include "host/render/clip_animator.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/ui/mask.h"
#include "host/ui/rect_transform.h"
#include "host/ui/scroll_view.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_particles.h"
#include "host/util/delegate.h"
#include "meta/quests/locked_by_quest_button_view.h"
#include "meta/video/watch_to_know_more_button_view.h"
#include "services/social/follow_to_unlock_buttons.h"
#include "ui/screens/screen_events.h"
#include "navigation/units/common_button_view.h"
#include "navigation/units/common_popup.h"

namespace app::scene {
namespace {

using Handler = host::Delegate<void()>;

// Distance between the centres of neighbouring slots, in canvas units. The breathing stop
// distance, the scaling threshold and the selector's half width are derived from it, so a change
// here keeps them in proportion.
constexpr float kSlotSpacing = 300;
// Width of the visible window of the strip. Half of it is also the empty margin kept beyond the
// first and the last slot, so that either can reach the middle.
constexpr float kStripWidth = 1080;
const host::Color kMachineColor{0.36f, 0.62f, 0.86f, 1};
const host::Color kMachineDark{0.22f, 0.4f, 0.6f, 1};
// Shared by the chase lights, the "new" label and one end of the puff's colour range, so the three
// stay matched.
const host::Color kLightColor{1.0f, 0.86f, 0.3f, 1};

// Connects a click to a member function chosen at compile time. The delegate is bound to the
// handler's address, so the handler must live as long as the button can be clicked; the handlers
// passed here are components of the same scene.
template <class C, auto Method>
void OnClick(host::UIButton& button, C& handler) {
  button.OnClick().Add(Handler::Bind<Method>(&handler));
}

// Adds a decorative picture. The sprite is generated at the size of its rectangle, so radius and
// thickness are in the same units as the size. It is no raycast target, so a tap passes through it
// to whatever lies behind, such as a button.
host::UIImage& Shape(host::Scene& scene, host::SceneObject& parent, const char* name, host::ShapeKind kind,
                     host::Vec2 position, host::Vec2 size, host::Color color, float radius = 0, float thickness = 0) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  Rect(object, position, size);
  auto& image = object.AddComponent<host::UIImage>(host::Sprite::Shape(std::string("chars_") + name, kind, size, radius, thickness));
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

// Makes a rectangle with no picture, to group children or to mark a place. The default size suits
// markers such as the pen's bounds, where the position alone counts.
host::SceneObject& Holder(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position,
                          host::Vec2 size = {10, 10}) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  Rect(object, position, size);
  return object;
}

// ---- The watch -------------------------------------------------------------------------

// The watch's clock: a dial and three hands, in canvas units (the strip element) or sprite
// pixels (the skin). Each hand's origin is the dial's centre, so turning it turns the hand.
const host::Color kDialColor{0.98f, 0.97f, 0.93f, 1};
const host::Color kRimColor{0.3f, 0.22f, 0.32f, 1};
const host::Color kHandColor{0.16f, 0.14f, 0.2f, 1};
const host::Color kSecondHandColor{0.88f, 0.16f, 0.2f, 1};

// One part of the clock, measured in fractions of the diameter so that one table serves both
// clocks. The small hand, 0.09 by 0.3, comes out as 7.56 by 25.2 on the strip's clock of 84 and as
// 5.58 by 18.6 on the skin's clock of 62.
struct ClockPiece {
  const char* name;
  host::ShapeKind kind;
  host::Vec2 size;  // fractions of the diameter
  host::Color color;
  // True for a piece that turns: it gets an off-centre pivot from the callers and is handed to the
  // clock view.
  bool hand;
  float thickness = 0;  // fraction of the diameter
};
constexpr float kRim = 0.08f;
// The order is the drawing order, from the back to the front, for both clocks: the strip makes
// siblings in this order and the skin counts its sorting order up. Moving the dial down the table
// would cover the pieces before it.
const ClockPiece kClockPieces[] = {
    {"Dial", host::ShapeKind::Circle, {1, 1}, kDialColor, false},
    {"Rim", host::ShapeKind::Ring, {1, 1}, kRimColor, false, kRim},
    {"Small", host::ShapeKind::RoundedRectangle, {0.09f, 0.3f}, kHandColor, true},
    {"Big", host::ShapeKind::RoundedRectangle, {0.06f, 0.42f}, kHandColor, true},
    {"Red", host::ShapeKind::Rectangle, {0.025f, 0.44f}, kSecondHandColor, true},
};

// `add` makes one picture of a piece under the clock and returns its object.
template <class AddPiece>
Kovra::Timex::WallClockView& BuildClock(host::SceneObject& clock, float diameter, AddPiece add) {
  // The view goes on the clock's root, while the pieces become its children through `add`. That
  // callback is what lets the canvas and the skin share this loop although they draw with
  // different components.
  auto& view = clock.AddComponent<Kovra::Timex::WallClockView>();
  for (const ClockPiece& piece : kClockPieces) {
    const host::Vec2 size = piece.size * diameter;
    // A radius of half the width gives the rounded hands fully round ends. The thickness is scaled
    // like the size: the rim's 0.08 is 6.72 units on a clock of 84, and pieces that leave it at 0
    // pass 0.
    const host::SpritePtr sprite = host::Sprite::Shape(std::string("watch_") + piece.name, piece.kind, size,
                                                       size.x / 2, piece.thickness * diameter);
    host::SceneObject& object = add(piece, sprite, size);
    if (!piece.hand) continue;
    host::Transform* hand = &object.GetTransform();
    // Hands are matched to the view by their names in kClockPieces. Renaming one there without
    // changing it here leaves the view's pointer for that hand unassigned.
    if (std::string_view(piece.name) == "Small") view.Small = hand;
    if (std::string_view(piece.name) == "Big") view.Big = hand;
    if (std::string_view(piece.name) == "Red") view.Red = hand;
  }
  return view;
}

// The strip element of the watch: its clock on the body, tinted with the element.
void DressWatchElement(host::Scene& scene, CharUIView& element) {
  host::SceneObject& body = element.body->Object();
  host::SceneObject& clock = MakeObject(scene, "Clock", &body);
  auto& rect = Rect(clock, {0, 0}, {1, 1});
  // Anchored to the middle of the body's bottom edge and raised 50 units from it, so the clock
  // keeps its distance from that edge whatever the body's height.
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetAnchoredPosition({0, 50});
  BuildClock(clock, 84, [&](const ClockPiece& piece, const host::SpritePtr& sprite, host::Vec2 size) -> host::SceneObject& {
    host::SceneObject& object = MakeObject(scene, piece.name, &clock);
    auto& pieceRect = Rect(object, {0, 0}, size);
    // The hand turns about a point a tenth of the way up, which gives it a short tail behind the
    // centre. The small hand of 25.2 units has 2.52 below the pivot and 22.68 above it.
    if (piece.hand) pieceRect.SetPivot({0.5f, 0.1f});
    auto& image = object.AddComponent<host::UIImage>(sprite);
    image.SetColor(piece.color);
    image.SetRaycastTarget(false);
    return object;
  });
  auto& tint = element.Object().AddComponent<CharTheWatchView>();
  tint.ClockSprite = &clock;
}

// The worn watch: its clock under the face, where the face's own scaling keeps it on a
// cut character; it goes with the skin.
void DressWatchSkin(host::Scene& scene, host::SceneObject& skin) {
  // The walk starts at the skin's parent, since the face is beside the skin's branch and not below
  // it. Once a step is not found the pointer stays null through the remaining steps, so a single
  // check after the loop covers the whole path.
  host::SceneObject* face = skin.Parent();
  for (const char* step : {"GraphicSizer", "Squash", "Idle", "Face"}) {
    face = face != nullptr ? face->FindChild(step) : nullptr;
  }
  // A skin without this path is still worn, only without its clock.
  if (face == nullptr) {
    host::Log::Warning("The watch skin finds no face to hang its clock under");
    return;
  }
  host::SceneObject& clock = MakeObject(scene, "WatchClock", face);
  clock.GetTransform().SetLocalPosition({0, -0.52f, 0});
  // Over the body (20) and beside the face (21), under nothing that shows in play.
  int order = 21;
  // The sorting order rises with the table: the dial gets 21, the rim 22, the small hand 23, the
  // big hand 24 and the red hand 25. The size argument goes unused because the sprite already
  // carries its size.
  BuildClock(clock, 62, [&](const ClockPiece& piece, const host::SpritePtr& sprite, host::Vec2) -> host::SceneObject& {
    host::SceneObject& object = MakeObject(scene, piece.name, &clock);
    // The pivot is changed on a copy, so the sprite that Shape returned keeps its own and any
    // other holder of it is unaffected.
    auto turning = std::make_shared<host::Sprite>(*sprite);
    if (piece.hand) turning->pivot = {0.5f, 0.1f};
    auto& renderer = object.AddComponent<host::SpriteRenderer>(std::move(turning));
    renderer.SetColor(piece.color);
    renderer.SetSortingOrder(order++);
    return object;
  });
  clock.AddComponent<TheWatchCharClockView>();
  // The clock is a child of the face and not of the skin, so the skin's own hierarchy does not
  // include it. This component is the link from the skin to the clock.
  skin.AddComponent<SkinPart>().part = &clock;
}

// Registers the dresser instead of dressing at once, because the skin is handed over by the loader
// when it calls back. The callback keeps a reference to the scene, which must therefore outlive
// the loader's use of it. Without a "Char" object or its loader nothing is registered, and the
// screens are built all the same.
void DressWatchSkins(host::Scene& scene) {
  host::SceneObject* character = scene.FindObjectByName("Char", true);
  auto* loader = character != nullptr ? character->GetComponent<CharSkinLoader>() : nullptr;
  if (loader == nullptr) return;
  loader->skinDressers[IDCharacter::TheWatch] = [&scene](host::SceneObject& skin) { DressWatchSkin(scene, skin); };
}

// ---- Home ------------------------------------------------------------------------------

void BuildHomeEntry(host::Scene& scene) {
  // Both the home screen and its events component are needed: the first gives the button a parent,
  // the second receives the tap. Lacking either, this step ends with a warning and the other
  // builders still run.
  host::SceneObject* home = scene.FindObjectByName("HomeScreen", true);
  auto* events = home != nullptr ? home->GetComponentInChildren<HomeScreenEvents>(true) : nullptr;
  if (home == nullptr || events == nullptr) {
    host::Log::Warning("No home screen: no way to the character selection");
    return;
  }
  // The button goes under the home screen's first child, as the screens built here also keep their
  // contents under child 0.
  CommonButtonView& button =
      MakeButton(scene, home->Child(0), "CharSelButton", {-290, 820}, {420, 140}, "Home/Characters");
  // The field must be set before the next line, which passes that same field to BindTapped.
  events->CharSelButton = &button;
  CommonButtonView::BindTapped<&HomeScreenEvents::ShowCharSelectionScreen>(events->CharSelButton, events, true);
}

// Celebrations are canvas particles, so they show over the screens on the overlay
// canvas: confetti in four colour pairs for a character won, and the gacha's puff at the
// pedestal as it throws the prize. Sizes, speeds and gravity are in canvas units.
struct ConfettiSpray {
  host::Color from;
  host::Color to;
  host::ShapeKind shape;
};
const ConfettiSpray kConfettiSprays[] = {
    {{1.0f, 0.36f, 0.56f, 1}, {0.9f, 0.16f, 0.24f, 1}, host::ShapeKind::Rectangle},
    {{1.0f, 0.9f, 0.3f, 1}, {1.0f, 0.6f, 0.16f, 1}, host::ShapeKind::Circle},
    {{0.3f, 0.6f, 1.0f, 1}, {0.36f, 0.9f, 0.95f, 1}, host::ShapeKind::Rectangle},
    {{0.4f, 0.86f, 0.36f, 1}, {0.75f, 0.96f, 0.4f, 1}, host::ShapeKind::Circle},
};

// One burst when played, and nothing on its own.
host::ParticleSettings OneBurst(int count) {
  host::ParticleSettings settings;
  settings.duration = 0.1f;
  settings.looping = false;
  settings.playOnEnable = false;
  // With no steady rate the burst is the sole source of particles, and maxParticles equal to the
  // burst leaves room for exactly that many.
  settings.rateOverTime = 0;
  settings.bursts = {{0.0f, count, count}};
  settings.maxParticles = count;
  // Alpha 0 at the end of life makes a particle fade out instead of vanishing at full strength.
  settings.colorAtDeath = {1, 1, 1, 0};
  return settings;
}

// The rectangle only places the emitter; how far the particles spread comes from the settings.
// They are taken by value and moved in, so a caller can reuse a builder such as OneBurst without
// sharing state.
host::UIParticleSystem& Particles(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position,
                                  host::ParticleSettings settings) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  Rect(object, position, {10, 10});
  return object.AddComponent<host::UIParticleSystem>(std::move(settings));
}

// Confetti for a character won. It throws nothing itself: playing it plays the sprays
// under it.
host::UIParticleSystem& Confetti(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position) {
  host::UIParticleSystem& confetti = Particles(scene, parent, name, position, OneBurst(0));
  for (const ConfettiSpray& spray : kConfettiSprays) {
    // Four sprays of 30 make 120 pieces in one play. The sprays are children of the returned
    // system, so a caller holds and plays a single object.
    host::ParticleSettings settings = OneBurst(30);
    settings.startLifetime = {2.2f, 3.2f};
    settings.startSpeed = {1100, 1900};
    settings.startSize = {18, 30};
    settings.sizeAtDeath = 0.8f;
    settings.gravityModifier = 170;
    settings.coneAngle = 55;
    settings.coneRadius = 200;
    settings.startColor = spray.from;
    settings.startColorAlt = spray.to;
    settings.sprite = host::Sprite::Shape("chars_confetti", spray.shape, {100, 100});
    Particles(scene, confetti.Object(), "Spray", {0, 0}, std::move(settings));
  }
  return confetti;
}

// ---- Selection screen ------------------------------------------------------------------

struct Strip {
  host::SceneObject* object = nullptr;
  host::RectTransform* content = nullptr;
  // In catalogue order. The snapping, the selector and the screen's animation are given the same
  // order, so an index means the same character to each of them.
  std::vector<host::RectTransform*> slots;
  // Handed out so that the screen can give it the confetti, which has to be made outside the
  // strip's mask.
  CharLockerView* locker = nullptr;
};

// Every catalogue character in one slot; the content's origin sits under the selector.
Strip BuildStrip(host::Scene& scene, host::SceneObject& visu) {
  Strip strip;
  host::SceneObject& object = MakeObject(scene, "CharStrip", &visu);
  Rect(object, {0, 60}, {kStripWidth, 560});
  object.AddComponent<host::Mask>().SetShowMaskGraphic(false);
  // The image gives the mask its area. It is fully transparent, and the mask graphic is switched
  // off too, so the window itself leaves no mark on the backdrop.
  object.AddComponent<host::UIImage>().SetColor({0, 0, 0, 0});
  strip.object = &object;

  const std::vector<IDCharacter>& all = CharBij::GetAllChars_list();
  // Room for the slots plus half a window at either end. Five characters give 4 * 300 + 1080 =
  // 2280 units. The catalogue must hold at least one character, since the subtraction is unsigned.
  const float width = static_cast<float>(all.size() - 1) * kSlotSpacing + kStripWidth;
  // The origin as a fraction of the width, always 540 units from the left edge. For a width of
  // 2280 it is about 0.237, and the content reaches from -540 to 1740 around it; the last of five
  // slots, at 1200, then also has 540 units to its right.
  const float originX = (kStripWidth / 2) / width;
  host::SceneObject& content = MakeObject(scene, "StripContent", &object);
  auto& contentRect = content.AddComponent<host::RectTransform>();
  contentRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // With the pivot on that origin and the anchors at the window's centre, an anchored x of 0 puts
  // the first slot in the middle, and -300 * i brings slot i there.
  contentRect.SetPivot({originX, 0.5f});
  contentRect.SetSize({width, 560});
  contentRect.SetAnchoredPosition({0, 0});
  strip.content = &contentRect;

  for (size_t i = 0; i < all.size(); ++i) {
    host::SceneObject& slot = MakeObject(scene, "Slot_" + std::to_string(i), &content);
    auto& slotRect = slot.AddComponent<host::RectTransform>();
    // Anchored at the content's origin, so the slot's x is a plain multiple of the spacing: slot 2
    // stands at 600. Using another fraction here would shift the slots away from the positions the
    // scrolling works with.
    slotRect.SetAnchors({originX, 0.5f}, {originX, 0.5f});
    slotRect.SetSize({kSlotSpacing, 420});
    slotRect.SetAnchoredPosition({static_cast<float>(i) * kSlotSpacing, 0});
    // An object of its own between the slot and the character. The breathing sits on this one and
    // the scaler below is given the character's transform, so the two effects do not write over
    // each other, and the slot itself keeps its place.
    host::SceneObject& breath = MakeObject(scene, "Breath", &slot);
    Rect(breath, {0, 0}, {kSlotSpacing, 420});
    auto& breathing = breath.AddComponent<CharIdleSelectionScreenAnim>();
    breathing.content = &contentRect;
    breathing.slot = &slotRect;
    breathing.stopDistance = kSlotSpacing / 3;
    CharUIView& element = CharUIFactory::Instantiate(scene, all[i], breath);
    if (all[i] == IDCharacter::TheWatch) DressWatchElement(scene, element);
    element.Object().GetComponent<host::RectTransform>()->SetAnchoredPosition({0, -40});
    auto& scaler = slot.AddComponent<CharSelectionScrollScaler>();
    scaler.content = &contentRect;
    scaler.charVisu = &element.Object().GetTransform();
    // Two and a half slots, or 750 units from the middle.
    scaler.selectionDistanceThreshold = 2.5f * kSlotSpacing;
    strip.slots.push_back(&slotRect);
  }
  strip.locker = &content.AddComponent<CharLockerView>();

  // The scroll view is on the masked window and moves the content inside it, sideways only. The
  // helpers that follow are pointed at this view or at the same content, so they must come after
  // both.
  auto& scroll = object.AddComponent<host::ScrollView>();
  scroll.SetContent(&contentRect);
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  object.AddComponent<TouchHelper>();
  auto& snap = object.AddComponent<CharSelectionTouchUpHelper>();
  snap.scrollRect = &scroll;
  snap.elementTransforms.assign(strip.slots.begin(), strip.slots.end());
  // The content moves in canvas units; this is a glide of about 200 units a second.
  snap.speedThreshold = 12000;
  content.AddComponent<ScrollToSelectedCharView>().charSelectionTouchHelper = &snap;

  // The selector's mark under the middle slot.
  Shape(scene, object, "SelectorMark", host::ShapeKind::Ring, {0, -20}, {330, 330}, {1, 1, 1, 0.35f}, 0, 8.0f);
  auto& selector = object.AddComponent<CharSelector>();
  selector.content = &contentRect;
  selector.slots.assign(strip.slots.begin(), strip.slots.end());
  // Half a slot to either side, 150 units. The range of slot 0 ends at 150, where that of slot 1,
  // centred at 300, begins, so neighbours meet without a gap or an overlap.
  selector.triggerHalfWidth = kSlotSpacing / 2;
  return strip;
}

// A group of the button area, which shows one group at a time in the same place.
host::SceneObject& Group(host::Scene& scene, host::SceneObject& area, const char* name) {
  return Holder(scene, area, name, {0, 0}, {900, 200});
}

// A follow group's button: it says how the character is obtained, and a tap opens the page.
template <class View>
View& FollowButton(host::Scene& scene, host::SceneObject& group, const char* name, const char* caption) {
  // Made without a caption because the caption needs its own font size. The label added next is no
  // raycast target, so a tap on the words reaches the button under them.
  host::UIButton& button = MakePlainButton(scene, group, name, {0, 0}, {820, 170}, nullptr);
  TermLabel(scene, button.Object(), caption, 54.0f).SetRaycastTarget(false);
  auto& view = button.Object().AddComponent<View>();
  OnClick<View, &View::OnTap>(button, view);
  return view;
}

// Builds the screen from the top down, then hands the finished objects to the two components that
// drive them: the button shower, which picks the group to show, and the animation, which moves the
// parts. Both are filled in before Wake(screen), so they have their pointers when the screen
// starts.
void BuildSelectionScreen(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& screen = ScreenRoot(scene, canvas, "CharSelScreen");
  host::SceneObject& visu = screen.Child(0);
  Backdrop(visu);
  // Added early but filled in near the end, once the parts it animates exist.
  auto& anim = screen.AddComponent<CharSelScreenAniscri>();

  CommonButtonView& exit = MakeButton(scene, visu, "CharSelBackButton", {-360, 820}, {280, 140}, "CharSel/Back");
  host::UIText& head = TermLabel(scene, visu, "CharSel/Title", 100.0f, {160, 820});
  // Right of the Back button, never over it: a longer title is drawn smaller.
  head.GetComponent<host::RectTransform>()->SetSize({700, 150});
  host::UIText& count = Label(scene, visu, "", 56.0f, {0, 660});
  count.Object().AddComponent<CharCountTextView>();
  host::UIText& name = Label(scene, visu, "", 84.0f, {0, 470});
  name.Object().AddComponent<SelectedCharTextView>();
  name.Object().AddComponent<SelectedCharSoundManager>();

  Strip strip = BuildStrip(scene, visu);
  // Over the strip, outside its mask, for a character unlocked while the screen is open.
  strip.locker->ConfettiParticle = &Confetti(scene, visu, "StripConfetti", {0, 60});

  host::SceneObject& area = Holder(scene, visu, "UIInfButtons", {0, -420}, {900, 220});
  host::SceneObject& playGroup = Group(scene, area, "PlayGroup");
  CommonButtonView& play = MakeButton(scene, playGroup, "CharSelPlayButton", {0, 0}, {460, 170}, "CharSel/Play");
  host::SceneObject& gachaGroup = Group(scene, area, "GachaGroup");
  // Not a button: it only answers the press and the release, with a shake and a no.
  host::SceneObject& locked = MakeObject(scene, "CharLockedButton", &gachaGroup);
  Rect(locked, {0, 0}, {640, 170});
  auto& lockedFace = locked.AddComponent<host::UIImage>(
      host::Sprite::Shape("chars_locked_button", host::ShapeKind::RoundedRectangle, {640, 170}, 40));
  lockedFace.SetColor({0.55f, 0.55f, 0.62f, 1});
  TermLabel(scene, locked, "CharSel/OnlyGacha", 54.0f).SetRaycastTarget(false);
  auto& lockedView = locked.AddComponent<LockeCharSelectedButtonView>();
  lockedView.SpriteUp = &lockedFace;
  host::SceneObject& facebook = Group(scene, area, "FacebookGroup");
  auto& facebookButton = FollowButton<OnlyFacebookButtonView>(scene, facebook, "FollowFacebookButton", "CharSel/OnlyFacebook");
  host::SceneObject& twitter = Group(scene, area, "TwitterGroup");
  auto& twitterButton = FollowButton<OnlyTwitterButtonView>(scene, twitter, "FollowTwitterButton", "CharSel/OnlyTwitter");
  host::SceneObject& quest = Holder(scene, area, "QuestGroup", {0, 0}, {900, 200});
  TermLabel(scene, quest, "CharSel/ByQuest", 54.0f, {0, 50});
  host::UIText& questGoal = Label(scene, quest, "", 44.0f, {0, -40});
  // The view sits on the label it writes to. The shower gets this view as well as the group, one
  // to fill in and the other to show.
  auto& questLabel = questGoal.Object().AddComponent<LockedByQuestButtonView>();
  questLabel.infoText = &questGoal;
  // The watch-to-know-more button is an overlay that the button area enters; its holder is
  // what shows and hides.
  host::SceneObject& watch = Holder(scene, area, "WatchGroup", {0, 0}, {900, 200});
  host::SceneObject& watchHolder = Holder(scene, watch, "WatchToKnowHolder", {0, 0}, {640, 170});
  host::UIButton& watchButton =
      MakePlainButton(scene, watchHolder, "WatchToKnowMoreButton", {0, 0}, {640, 170}, "CharSel/WatchForMore");
  auto& watchView = watchButton.Object().AddComponent<WatchToKnowMoreButtonView>();
  OnClick<WatchToKnowMoreButtonView, &WatchToKnowMoreButtonView::OnTap>(watchButton, watchView);
  // Hidden by scale and not by SetActive: the objects stay active, and the holder can be grown
  // into view. The holder is scaled so that the button inside keeps its own scale.
  watchHolder.GetTransform().SetLocalScale(host::Vec3::Zero());

  host::SceneObject& sides = Holder(scene, visu, "UIInfButtonsLaterali", {0, -680}, {900, 160});
  // The two side buttons are 380 wide and centred at -220 and 220. They span -410 to -30 and 30 to
  // 410, which leaves a gap of 60 between them.
  host::SceneObject& shareHolder = Holder(scene, sides, "ShareHolder", {-220, 0}, {380, 140});
  host::UIButton& share = MakePlainButton(scene, shareHolder, "ShareSelectedCharButton", {0, 0}, {380, 140}, "CharSel/Share");
  auto& shareView = share.Object().AddComponent<ShareSelectedCharButtonView>();
  shareView.myButton = &share;
  OnClick<ShareSelectedCharButtonView, &ShareSelectedCharButtonView::OnTap>(share, shareView);
  shareHolder.GetTransform().SetLocalScale(host::Vec3::Zero());
  host::SceneObject& benefitsHolder = Holder(scene, sides, "BenefitsHolder", {220, 0}, {380, 140});
  host::UIButton& benefits = MakePlainButton(scene, benefitsHolder, "BenefitsButton", {0, 0}, {380, 140}, "CharSel/Benefits");
  auto& benefitsView = benefits.Object().AddComponent<ShowBenefitsSelectedCharButtonView>();
  benefitsView.myButton = &benefits;
  OnClick<ShowBenefitsSelectedCharButtonView, &ShowBenefitsSelectedCharButtonView::OnTap>(benefits, benefitsView);
  benefitsHolder.GetTransform().SetLocalScale(host::Vec3::Zero());

  // Gets the groups to switch and, for those with something to fill in or to tap, the view inside
  // as well. A new way of obtaining a character needs a group here and an entry in the list below
  // that hides them.
  auto& shower = area.AddComponent<CharButtonsShowerView>();
  shower.charIsPlayableGO = &playGroup;
  shower.onlyByGachineGO = &gachaGroup;
  shower.onlyByFacebook = &facebook;
  shower.onlyFacebookButton = &facebookButton;
  shower.onlyByTwitter = &twitter;
  shower.onlyTwitterButton = &twitterButton;
  shower.onlyByQuestGO = &quest;
  shower.lockedByQuestButton = &questLabel;
  shower.watchForMore = &watch;
  shower.showBenefitsCharButton = &benefitsView;
  // The groups lie on top of one another, so the screen starts with the play group alone. The
  // other five wait inactive until the shower selects one.
  for (host::SceneObject* group : {&gachaGroup, &facebook, &twitter, &quest, &watch}) group->SetActive(false);

  anim.ExitButton = &exit.Object().GetTransform();
  anim.HeadText = &head.Object().GetTransform();
  anim.CharNameText = &name.Object().GetTransform();
  // One entry for each slot, in strip order, as the slot's transform and not the character's,
  // which belongs to the scaler.
  for (host::RectTransform* slot : strip.slots) anim.allChars.push_back(&slot->Object().GetTransform());
  anim.UIInfButtonsPH = &area.GetTransform();
  anim.UIInfButtonsLaterali = &sides.GetTransform();
  anim.charCountTextGO = &count.Object().GetTransform();
  screen.AddComponent<CharSelScreenUnit>();
  Wake(screen);

  screen.AddComponent<QuestDescriptionsPublisher>();

  // The screen is already awake, so a component added straight to it would start before its fields
  // were set. A dormant child lets both buttons be assigned first and is then woken.
  host::SceneObject& events = MakeDormant(scene, "CharSelectionScreenEvents", &screen);
  auto& handler = events.AddComponent<CharSelectionScreenEvents>();
  handler.ExitButton = &exit;
  handler.SelectCharButton = &play;
  Wake(events);
}

// ---- Gacha screen ----------------------------------------------------------------------

// The ink the pen sprays while it strokes: a short fine jet from under the head, down onto
// the prize as it grows. Turned over, since a cone opens up its object's y.
host::UIParticleSystem& PrintSpray(host::Scene& scene, host::SceneObject& pen) {
  host::ParticleSettings ink;
  ink.duration = 1;
  ink.looping = true;
  ink.playOnEnable = false;
  // At 140 particles a second and a life of at most 0.25 seconds, about 35 are alive at once, so
  // the cap of 50 does not interrupt the jet.
  ink.rateOverTime = 140;
  ink.maxParticles = 50;
  ink.startLifetime = {0.15f, 0.25f};
  ink.startSpeed = {250, 400};
  ink.startSize = {16, 28};
  ink.sizeAtDeath = 0.5f;
  ink.coneAngle = 18;
  ink.coneRadius = 25;
  ink.startColor = {0.95f, 0.3f, 0.65f, 1};
  ink.startColorAlt = {0.3f, 0.8f, 1.0f, 1};
  ink.colorAtDeath = {1, 1, 1, 0};
  host::UIParticleSystem& spray = Particles(scene, pen, "PenPrintParticle", {0, -35}, std::move(ink));
  spray.GetTransform().SetLocalEulerAngles({0, 0, 180});
  return spray;
}

// The enter clip's moments: the prize (brought back by the grant) finds its base, the win
// sound, the machine goes, and the grant ends.
std::shared_ptr<host::AnimationClip> EnterClip() {
  // The times are seconds from the clip's start, within a length of 1.2. Events are plain strings
  // that must match what the receiver answers to, and the compiler does not check them.
  auto clip = std::make_shared<host::AnimationClip>("GrantPrizeEnter", 1.2f);
  clip->AddEvent(0.45f, "ActivateCharBottom");
  clip->AddEvent(0.5f, "playNormalWincharUnlocked");
  clip->AddEvent(0.55f, "HideMachine");
  // Tied to the end of the clip and not to a time, so it moves along when the length is changed.
  clip->AddEndEvent("GrantingAnimationCompletedNow");
  return clip;
}

// Makes the machine's parts, then the components for its three phases: starting with the lights,
// printing with the pen, and granting the prize. Returns the granting view because its effects are
// added later, when the panels are in place.
GachaGrantingAnimView& BuildMachine(host::Scene& scene, host::SceneObject& visu) {
  host::SceneObject& machine = MakeObject(scene, "GachaMachine", &visu);
  Rect(machine, {0, 60}, {640, 900});
  // The cabinet and window are kept apart from the machine's root. The granting view is given this
  // body to move, while the pedestal and the prize, as its siblings, are not carried along.
  host::SceneObject& body = MakeObject(scene, "MachineBody", &machine);
  Rect(body, {0, 0}, {640, 900});
  Shape(scene, body, "Cabinet", host::ShapeKind::RoundedRectangle, {0, 0}, {640, 900}, kMachineColor, 60);
  Shape(scene, body, "Window", host::ShapeKind::RoundedRectangle, {0, 60}, {460, 520}, {0.92f, 0.96f, 1, 1}, 40);
  host::UIImage& pedestal =
      Shape(scene, machine, "Pedestal", host::ShapeKind::RoundedRectangle, {0, -230}, {360, 50}, kMachineDark, 20);

  host::SceneObject& prize = MakeObject(scene, "PrizePH", &machine);
  auto& prizeRect = prize.AddComponent<host::RectTransform>();
  // The pivot is at the feet, so the prize grows upwards from where it stands. Its y of -205 is
  // the top of the pedestal: centre -230 plus half of its height of 50.
  prizeRect.SetPivot({0.5f, 0});
  prizeRect.SetSize({240, 330});
  prizeRect.SetAnchoredPosition({0, -205});

  host::SceneObject& penHolder = Holder(scene, machine, "PenRail", {0, 250}, {460, 60});
  host::SceneObject& pen = MakeObject(scene, "Pen", &penHolder);
  Rect(pen, {0, 0}, {110, 70});
  Shape(scene, pen, "PenHead", host::ShapeKind::RoundedRectangle, {0, 0}, {110, 70}, kMachineDark, 16);
  // The bounds are siblings of the pen, so they share its coordinates and stay put as it moves. At
  // 170 to either side the pen, 110 wide, reaches 225, just inside the window's half width of 230.
  host::SceneObject& left = Holder(scene, penHolder, "PenLeftBound", {-170, 0});
  host::SceneObject& right = Holder(scene, penHolder, "PenRightBound", {170, 0});
  host::SceneObject& down = Holder(scene, penHolder, "PenDownBound", {0, -380});

  host::SceneObject& lights = Holder(scene, machine, "ChaseLights", {0, 390}, {600, 60});
  for (int i = 0; i < GachaStartingAnimView::MAX_SX_LIGHTS; ++i) {
    // Light 0 stands at -245 and light 1 at -175. The row is centred for eight lights, the last
    // then at 245; another count needs a new start or step.
    Shape(scene, lights, ("Light" + std::to_string(i)).c_str(), host::ShapeKind::Circle, {-245.0f + 70.0f * i, 0},
          {44, 44}, kLightColor);
  }
  host::SceneObject& working = Holder(scene, machine, "WorkingLights", {0, -360}, {600, 60});
  Shape(scene, working, "WorkLight0", host::ShapeKind::Circle, {-250, 0}, {50, 50}, {1, 0.4f, 0.4f, 1});
  Shape(scene, working, "WorkLight1", host::ShapeKind::Circle, {250, 0}, {50, 50}, {1, 0.4f, 0.4f, 1});

  host::UIText& prizeName = Label(scene, visu, "", 84.0f, {0, 640});
  host::SceneObject& newLabel = Holder(scene, visu, "NewPrizeTextPH", {0, 540}, {600, 90});
  TermLabel(scene, newLabel, "GachaScreen/NewChar", 64.0f, {0, 0}, kLightColor).Object().AddComponent<NewCharText>();

  auto& start = machine.AddComponent<GachaStartingAnimView>();
  // The view gets the parent of the lights, so the number made above need not be repeated here.
  start.FatherLightSet = &lights;
  start.currentLightVisualMode = GachaStartingAnimView::LightStyle::RandomBetweenAll;

  host::SceneObject& printing = MakeObject(scene, "PrintingAnim", &machine);
  auto& print = printing.AddComponent<GachaPrintingAnimView>();
  print.Pen = &pen.GetTransform();
  print.PenLeftBound = &left.GetTransform();
  print.PenRightBound = &right.GetTransform();
  print.PenDownBound = &down.GetTransform();
  // The spray is a child of the pen and travels with it along the strokes.
  print.PenPrintParticle = &PrintSpray(scene, pen);
  print.WorkingLightSet = &working;
  // The same prize rectangle goes to the printing, the granting and the machine view, so the
  // phases work on one prize in turn.
  print.PrizePH = &prizeRect;

  host::SceneObject& granting = MakeObject(scene, "GrantingAnim", &machine);
  auto& animator = granting.AddComponent<host::ClipAnimator>();
  // An empty clip without events, giving the animator something to rest in that triggers none of
  // the grant's steps.
  animator.AddState("GrantPrizeIdle", std::make_shared<host::AnimationClip>("GrantPrizeIdle", 0.1f, true));
  std::shared_ptr<host::AnimationClip> enter = EnterClip();
  animator.AddState("GrantPrizeEnter", enter);
  auto& grant = granting.AddComponent<GachaGrantingAnimView>();
  // Read from the clip, so the view and the animation agree on 1.2 seconds and keep agreeing if
  // the clip changes.
  grant.enterClipLength = enter->Length();
  grant.Pen = &pen.GetTransform();
  grant.MachineBody = &body.GetTransform();
  grant.Pedestal = &pedestal.Object().GetTransform();
  grant.PrizePH = &prizeRect;
  grant.prizeText = &prizeName;
  grant.newPrizeTextPH = &newLabel.GetTransform();

  auto& anim = machine.AddComponent<GachaMachineAnimView>();
  anim.PrizePH = &prizeRect;
  machine.AddComponent<GachaMachineMonos>();

  // Made after the machine and therefore drawn over it, and over the prize and its name. It starts
  // transparent and takes no taps, so it does not get in the way at rest.
  host::SceneObject& flash = MakeObject(scene, "GachaFlash", &visu);
  FullScreen(flash);
  auto& white = flash.AddComponent<host::UIImage>();
  white.SetColor({1, 1, 1, 0});
  white.SetRaycastTarget(false);
  grant.flash = &white;
  return grant;
}

// Must run after the panels are made: the confetti becomes the last child of the contents and so
// covers them. The machine needs a parent, which is where that confetti goes.
void BuildGrantEffects(host::Scene& scene, host::SceneObject& machine, GachaGrantingAnimView& grant) {
  // Behind the prize, which the pedestal throws up through it.
  host::ParticleSettings puff = OneBurst(40);
  puff.startLifetime = {0.4f, 0.7f};
  puff.startSpeed = {500, 1100};
  puff.startSize = {40, 70};
  puff.sizeAtDeath = 0.3f;
  puff.coneAngle = 80;
  puff.coneRadius = 150;
  puff.startColor = kLightColor;
  puff.startColorAlt = {1.0f, 0.6f, 0.2f, 1};
  host::UIParticleSystem& boom = Particles(scene, machine, "StartBoomEffect", {0, -230}, std::move(puff));
  // A new child comes last, in front of the prize. Taking the prize's index pushes the prize one
  // place up: with the body at 0, the pedestal at 1 and the prize at 2, the puff becomes 2 and the
  // prize 3.
  boom.Object().SetSiblingIndex(static_cast<size_t>(grant.PrizePH->Object().SiblingIndex()));
  grant.startBoomEffect = &boom;

  // Over the whole screen, the flash included.
  grant.confettiExplosionw = &Confetti(scene, *machine.Parent(), "ConfettiExplosion", {0, -120});
}

// Gives back two things, the view as the result and its object through the reference, because
// callers hang buttons on the object. Whatever the pointer held before is overwritten.
template <class Panel>
Panel& PanelObject(host::Scene& scene, host::SceneObject& visu, const char* name, host::Vec2 position, host::Vec2 size,
                   host::SceneObject*& object) {
  object = &MakeObject(scene, name, &visu);
  Rect(*object, position, size);
  return object->AddComponent<Panel>();
}

// The panels are made after the machine so that they draw over it, then the grant's effects, then
// the unit. The click handlers come last, since they need the events component, which gets a
// dormant object of its own as on the selection screen.
void BuildGachaScreen(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& screen = ScreenRoot(scene, canvas, "GachaScreen");
  host::SceneObject& visu = screen.Child(0);
  Backdrop(visu);
  GachaGrantingAnimView& grant = BuildMachine(scene, visu);

  host::SceneObject* upper = nullptr;
  PanelObject<Gacha_UI_SUP_View>(scene, visu, "GachaUpperPanel", {0, 820}, {1000, 160}, upper);
  CommonButtonView& exit = MakeButton(scene, *upper, "GachaExitButton", {-360, 0}, {260, 140}, "CharSel/Back");
  // Between the Back button and the coin counter, which sits over the right of the panel;
  // a longer title is drawn smaller.
  TermLabel(scene, *upper, "GachaScreen/Title", 90.0f, {-45, 0}).GetComponent<host::RectTransform>()->SetSize({340, 140});
  // Starts hidden at zero scale, as do the buying and the sharing panel, so that its objects stay
  // active and it can grow into view.
  upper->GetTransform().SetLocalScale(host::Vec3::Zero());

  host::SceneObject* pre = nullptr;
  PanelObject<Gacha_UI_INF_PrePrizeView>(scene, visu, "GachaPrePanel", {0, -640}, {700, 200}, pre);
  host::UIButton& buy = MakePlainButton(scene, *pre, "GachaBuyButton", {0, 0}, {520, 180}, nullptr);
  // The word and the price share the button, each in its own part of it.
  TermLabel(scene, buy.Object(), "GachaScreen/Buy", 60.0f, {-70, 0}).GetComponent<host::RectTransform>()->SetSize({320, 160});
  host::UIText& price = Label(scene, buy.Object(), "", 64.0f, {170, 0});
  price.GetComponent<host::RectTransform>()->SetSize({150, 160});
  price.Object().AddComponent<GachaPriceSetterView>();
  pre->GetTransform().SetLocalScale(host::Vec3::Zero());
  // Tapping the machine itself buys too.
  host::UIButton& invisible = MakePlainButton(scene, *pre, "GachaBuyInvisibleButton", {0, 700}, {600, 800}, nullptr);
  // The image is made clear but kept, since it is what a tap lands on.
  invisible.Object().GetComponent<host::UIImage>()->SetColor({0, 0, 0, 0});

  host::SceneObject* play = nullptr;
  // Unlike the other panels this one is hidden by place: it waits at -1400 at full scale. Its
  // upper bound, -640, is where the buying panel stands, so the two share one spot at different
  // times.
  auto& playPanel = PanelObject<GachaUiInfPostPrizePlayView>(scene, visu, "GachaContinuePanel", {0, -1400}, {700, 200}, play);
  // The bounds are made under the panel's own parent, so their positions can be compared with the
  // panel's directly.
  playPanel.upBound = &Holder(scene, visu, "ContinueUp", {0, -640}).GetTransform();
  playPanel.downBound = &Holder(scene, visu, "ContinueDown", {0, -1400}).GetTransform();
  host::UIButton& next = MakePlainButton(scene, *play, "GachaContinueButton", {0, 0}, {520, 170}, "GachaScreen/Continue");

  host::SceneObject* sharePanel = nullptr;
  PanelObject<GachaUiInfPostPrizeShareView>(scene, visu, "GachaSharePanel", {0, -420}, {520, 150}, sharePanel);
  host::UIButton& share = MakePlainButton(scene, *sharePanel, "GachaShareButton", {0, 0}, {420, 140}, "CharSel/Share");
  OnClick<SharePrizeButtonView, &SharePrizeButtonView::Share>(share, share.Object().AddComponent<SharePrizeButtonView>());
  sharePanel->GetTransform().SetLocalScale(host::Vec3::Zero());

  BuildGrantEffects(scene, *grant.PrizePH->Object().Parent(), grant);

  auto& unit = screen.AddComponent<GachaScreenUnit>();
  Wake(screen);

  host::SceneObject& eventsObject = MakeDormant(scene, "GachaScreenEvents", &screen);
  auto& events = eventsObject.AddComponent<GachaScreenEvents>();
  // Looks the score model up at the moment of the call and holds no pointer to it.
  events.ResetCurrentScore = [] { ScoreModel::me()->ResetCurrentScore(); };
  Wake(eventsObject);
  events.gachaScreenUnit = &unit;
  events.fromGachaScreenToLoseScreenSignal = SceneContextBootRoot::GetBinding<FromGachaScreenToLoseScreenSignal>();
  OnClick<GachaScreenEvents, &GachaScreenEvents::BuyPrizeButtonPressed>(buy, events);
  OnClick<GachaScreenEvents, &GachaScreenEvents::BuyPrizeButtonPressedInvisible>(invisible, events);
  OnClick<GachaScreenEvents, &GachaScreenEvents::PlayButtonPressed>(next, events);
  // A CommonButtonView reports taps through Tapped(), so the OnClick helper, which takes a plain
  // UIButton, does not apply.
  exit.Tapped().Add(Handler::Bind<&GachaScreenEvents::ExitButtonTapped>(&events));
}

// ---- Popups ----------------------------------------------------------------------------

void BuildUnlockPopup(host::Scene& scene, host::SceneObject& canvas) {
  // The contents are made first, then the unit gets its id, its show mode and its parts, and only
  // then is the popup woken. The two buttons are connected to the unit afterwards.
  host::SceneObject& popup = ScreenRoot(scene, canvas, "UnlockCharPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {880, 1240});
  TermLabel(scene, panel, "Popups/NewCharacter", 80.0f, {0, 520});
  // An empty place for the character that was won. The confetti below has the same centre, {0,
  // 170}, and is made last, so it bursts from the character and over it.
  host::SceneObject& place = Holder(scene, panel, "UnlockedCharPH", {0, 170}, {240, 320});
  host::UIText& name = Label(scene, panel, "", 76.0f, {0, -90});
  // The goal takes the whole line; its check mark pops in under it.
  host::UIText& quest = Label(scene, panel, "", 40.0f, {0, -195});
  host::SceneObject& check = Holder(scene, panel, "QuestCheck", {0, -290}, {70, 70});
  Shape(scene, check, "Check", host::ShapeKind::Circle, {0, 0}, {70, 70}, {0.4f, 0.85f, 0.4f, 1});
  check.GetTransform().SetLocalScale(host::Vec3::Zero());  // hidden until a show pops it in
  host::UIButton& ok = MakePlainButton(scene, panel, "UnlockOkButton", {-200, -470}, {380, 150}, "Popups/Wear");
  host::UIButton& share = MakePlainButton(scene, panel, "UnlockShareButton", {200, -470}, {380, 150}, "CharSel/Share");
  auto& unit = popup.AddComponent<UnlockCharPopup>();
  unit.popupID = IDUI::Pop::UnlockChar.Value();
  unit.showHideMode = CommonPopup::ShowHideMode::Scale01;
  unit.UnlockedCharPH = &place.GetTransform();
  unit.charText = &name;
  unit.questDescriptionText = &quest;
  unit.questCheck = &check.GetTransform();
  unit.coriandoli = &Confetti(scene, panel, "UnlockConfetti", {0, 170});
  Wake(popup);
  OnClick<UnlockCharPopup, &UnlockCharPopup::OnOkTapped>(ok, unit);
  OnClick<UnlockCharPopup, &UnlockCharPopup::OnShareTapped>(share, unit);
}

// Same order as the unlock popup: contents, unit, wake, taps. The texts start empty and are handed
// to the unit, so one popup serves any character.
void BuildBenefitsPopup(host::Scene& scene, host::SceneObject& canvas) {
  host::SceneObject& popup = ScreenRoot(scene, canvas, "BenefitsPopup");
  host::SceneObject& panel = PopupPanel(scene, popup, {880, 1100});
  host::UIText& name = Label(scene, panel, "", 80.0f, {0, 430});
  host::UIImage& picture =
      Shape(scene, panel, "InfoPicture", host::ShapeKind::Circle, {0, 180}, {260, 260}, {1.0f, 0.82f, 0.25f, 1});
  host::UIText& info = Label(scene, panel, "", 48.0f, {0, -110});
  info.SetWrap(true);
  // The text wraps inside 760 units, which leaves 60 on either side of the panel's 880.
  info.GetComponent<host::RectTransform>()->SetSize({760, 300});
  std::vector<host::SceneObject*> particles;
  for (int i = 0; i < 4; ++i) {
    // Four dots above the picture, at x -150, -50, 50 and 150. Their objects are collected because
    // the unit takes them as one list.
    particles.push_back(&Shape(scene, panel, ("Sparkle" + std::to_string(i)).c_str(), host::ShapeKind::Circle,
                               {-150.0f + 100.0f * i, 330}, {24, 24}, {1, 1, 0.7f, 1})
                             .Object());
  }
  host::UIButton& close = MakePlainButton(scene, panel, "BenefitsCloseButton", {0, -430}, {340, 150}, "Popups/Close");
  auto& unit = popup.AddComponent<BenefitsPopupUnit>();
  unit.popupID = IDUI::Pop::Benefits.Value();
  unit.showHideMode = CommonPopup::ShowHideMode::Scale01;
  unit.hideWithInvisibleExitButton = false;
  unit.container = &panel;
  unit.charName = &name;
  unit.charSprite = &picture;
  unit.infoText = &info;
  unit.charParticles.assign(particles.begin(), particles.end());
  Wake(popup);
  OnClick<HideBenefitsButtonView, &HideBenefitsButtonView::OnTap>(close,
                                                                  close.Object().AddComponent<HideBenefitsButtonView>());
}

}  // namespace

// Expects the scene's canvas and, for the home button and the worn watch, the home screen and the
// character to exist already. Without a canvas nothing is built, not even the home button, which
// would lead to no screen. It does not look for an earlier build, so it is meant to run once for a
// scene.
void BuildCharacters(host::Scene& scene) {
  host::SceneObject* canvas = scene.FindObjectByName("Canvas", true);
  if (canvas == nullptr) {
    host::Log::Warning("No canvas in the scene: no character screens");
    return;
  }
  BuildHomeEntry(scene);
  DressWatchSkins(scene);
  // The screens draw under the coin counter, which shows over them, and under the
  // dimming, so a popup over them dims them.
  host::SceneObject* above = canvas->FindChild("CoinsShower");
  if (above == nullptr) above = canvas->FindChild("Blackground");
  // The index the first screen takes. With neither object present it is the child count, which is
  // where a new child lands anyway, so the moves below then change nothing.
  const size_t before = above != nullptr ? static_cast<size_t>(above->SiblingIndex()) : canvas->ChildCount();
  BuildSelectionScreen(scene, *canvas);
  // The screen just built is the canvas's last child, so it must be moved before another is made.
  // With the coin counter at 5, the selection screen takes 5 and the counter becomes 6; the gacha
  // screen then takes 6 and the counter ends at 7.
  canvas->Child(canvas->ChildCount() - 1).SetSiblingIndex(before);
  BuildGachaScreen(scene, *canvas);
  canvas->Child(canvas->ChildCount() - 1).SetSiblingIndex(before + 1);
  // The popups stay where they are made, at the end of the canvas, and so draw over the screens,
  // the counter and the dimming.
  BuildUnlockPopup(scene, *canvas);
  BuildBenefitsPopup(scene, *canvas);
}

}  // namespace app::scene
