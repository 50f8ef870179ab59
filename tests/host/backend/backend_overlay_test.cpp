/*
 * Checks when the back end calls its overlay, by attaching two recorders that append to one shared
 * list and comparing that list at the end. The back end lives in an inner block, so its
 * destruction and the final detach come before the comparison, while both overlays still exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/backend/sdl_backend.h"

namespace host {
namespace {

// Writes down what the back end tells it.
class RecordingOverlay : public BackendOverlay {
 public:
  // Keeps a reference, so the vector must outlive the overlay.
  explicit RecordingOverlay(std::vector<std::string>& calls) : calls_(calls) {}
  void OnAttach(SDL_Window* window, SDL_Renderer* renderer) override {
    calls_.push_back(std::string("attach") + (window == nullptr ? " no-window" : " window") +
                     (renderer == nullptr ? " no-renderer" : " renderer"));
  }
  void OnDetach() override { calls_.push_back("detach"); }
  bool OnEvent(const SDL_Event&) override { return true; }
  void OnDraw() override { calls_.push_back("draw"); }

 private:
  std::vector<std::string>& calls_;
};

TEST(SdlBackendOverlay, DrawnAfterEveryFrameAndDetachedBeforeTheRendererGoes) {
  std::vector<std::string> calls;
  RecordingOverlay first(calls);
  RecordingOverlay second(calls);
  {
    auto backend = SdlBackend::Create();
    ASSERT_NE(backend, nullptr);
    DrawList list;
    list.Reset(DrawList::kReferenceCanvas, Color::Blue());
    backend->Draw(list);  // nothing attached yet
    backend->SetOverlay(&first);
    backend->SetOverlay(&first);  // the same one again changes nothing
    backend->Draw(list);
    backend->SetOverlay(&second);
    backend->Draw(list);
    backend->Draw(list);
  }
  // The draw before any overlay and the repeated SetOverlay leave no entry; the first overlay is
  // detached before the second is attached.
  EXPECT_EQ(calls, (std::vector<std::string>{"attach no-window renderer", "draw", "detach",
                                             "attach no-window renderer", "draw", "draw", "detach"}));
}

}  // namespace
}  // namespace host
