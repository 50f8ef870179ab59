#pragma once

#include <optional>
#include <vector>

#include "foundation/collections/circle_list.h"
#include "gameplay/background/floating_bg_piece_view.h"
#include "registry/types/gp_state.h"
#include "host/math/color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// A list of colours kept with the background manager.
struct FadingColors {
  std::vector<host::Color> Colors;
};

// The endless background: two gradient pieces that leapfrog upwards as the character
// climbs, cycling through the selected skin's background colours.
class BackgroundManagerMonom : public host::Component {
 public:
  static constexpr float OverlayYAdjust = -0.2f;
  static constexpr float InitialStateDelay = 0.5f;

  // Colour lists the scene may keep here; nothing reads them.
  std::vector<::FadingColors> FadingColors;

  host::Ref<FloatingBGPieceView> FromInitToAPiece;
  host::Ref<FloatingBGPieceView> floatingBgPiece_A;
  host::Ref<FloatingBGPieceView> floatingBgPiece_B;

  void SetInitialState();
  void ResetBg();
  bool Inited() const { return inited; }
  FloatingBGPieceView* CurrentVisibleBg() const { return currentVisibleBg.Get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  using PieceRing = Morvane::Library::Zidovaz::CircleList<host::Ref<FloatingBGPieceView>>;
  using ColorRing = Morvane::Library::Zidovaz::CircleList<host::Color>;

  void OnStateChanged(GPState state);
  void OnNewSkinColors() { initialStateIn_ = 0.0f; }
  void SetPiecesColors();
  void PlaceNextPiece();

  std::optional<PieceRing> bgPieces;
  std::optional<ColorRing> colorsList;
  host::Ref<FloatingBGPieceView> currentVisibleBg;
  bool inited = false;
  float initialStateIn_ = -1.0f;  // until the colours are (re)loaded, when not negative
};
