/*
 * Queues callbacks that want the drawn frame and answers them together from a single read, so they
 * share one texture.
 */
#include "host/capture/frame_capture.h"

namespace host {

FrameCapture& FrameCapture::Shared() {
  static FrameCapture capture;
  return capture;
}

void FrameCapture::Request(Answer answer) { waiting_.push_back(std::move(answer)); }

void FrameCapture::Serve(const FrameReader& readFrame) {
  if (waiting_.empty()) return;
  std::vector<Answer> answering;
  // Swapping first leaves waiting_ empty, so an answer that calls Request appends there without
  // disturbing the loop.
  answering.swap(waiting_);
  std::shared_ptr<const Texture> frame;
  FrameImage image;
  if (readFrame && readFrame(image)) frame = std::make_shared<const Texture>(std::move(image));
  for (const Answer& answer : answering) {
    if (answer) answer(frame);
  }
}

void FrameCapture::Abandon() {
  Serve(nullptr);
}

}  // namespace host
