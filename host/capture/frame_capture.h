#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/capture/texture.h"

namespace host {

// Captures of the screen that game code asks for, taken once a frame has been drawn.
// Requests queue up, so two callers in one frame never overwrite each other; each is
// answered exactly once, with the frame or, when nothing could be read (no renderer),
// with nothing.
class FrameCapture {
 public:
  using Answer = std::function<void(std::shared_ptr<const Texture>)>;
  using FrameReader = std::function<bool(FrameImage&)>;

  static FrameCapture& Shared();

  void Request(Answer answer);
  bool HasRequests() const { return !waiting_.empty(); }

  // After a frame is drawn: reads it once and answers every request made before this
  // call; requests made by the answers wait for the next frame.
  void Serve(const FrameReader& readFrame);
  // Answers every waiting request with nothing (the run ends, or nothing draws).
  void Abandon();

 private:
  std::vector<Answer> waiting_;
};

}  // namespace host
