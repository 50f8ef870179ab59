#pragma once

#include <concepts>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "lib/utility/general/text/utf16.h"

// Fitting a text into a text mesh whose rendered width is measured after each change.
// A text mesh here is anything with SetText(std::string) and RenderedWidth(), the width
// of its renderer's world bounds.
namespace Kovra::Extensions::TextMeshExtensions {

template <class T>
concept TextMesh = requires(T mesh, std::string text) {
  mesh.SetText(text);
  { mesh.RenderedWidth() } -> std::convertible_to<float>;
};

// Shortens the text one character at a time, with the marker after it, until it fits;
// the empty text when even the marker alone is too wide. A character outside the basic
// plane goes whole: cutting between its two code units would show a broken character.
template <TextMesh T>
void SetTextTruncated(T& thiz, std::string_view text, std::string_view truncationMarker, float maxWorldWidth) {
  thiz.SetText(std::string(text));
  if (thiz.RenderedWidth() <= maxWorldWidth) return;
  std::u16string working = Text::ToUtf16(text);
  float width = 0.0f;
  do {
    if (!working.empty()) working.pop_back();
    if (!working.empty() && working.back() >= 0xD800 && working.back() <= 0xDBFF) working.pop_back();
    thiz.SetText(Text::ToUtf8(working) + std::string(truncationMarker));
    width = thiz.RenderedWidth();
  } while (width > maxWorldWidth && !working.empty());
  if (width > maxWorldWidth) thiz.SetText("");
}

// Breaks the text at blanks into at most maxNumLines lines, each beginning with a blank;
// words that do not fit any more are dropped.
template <TextMesh T>
void SetTextLineWrapped(T& thiz, std::string_view text, float maxWorldWidth, int maxNumLines) {
  if (maxNumLines < 1) {
    thiz.SetText("");
    return;
  }
  std::deque<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t blank = text.find(' ', start);
    words.emplace_back(text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  std::vector<std::string> lines;
  std::string current;
  while (static_cast<int>(lines.size()) < maxNumLines && !words.empty()) {
    const std::string candidate = current + " " + words.front();
    thiz.SetText(std::string(lines.size(), '\n') + candidate);
    if (thiz.RenderedWidth() > maxWorldWidth) {
      lines.push_back(current);
      current.clear();
    } else {
      words.pop_front();
      current = candidate;
    }
  }
  if (words.empty() && static_cast<int>(lines.size()) < maxNumLines) lines.push_back(current);
  std::string shown;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) shown += '\n';
    shown += lines[i];
  }
  thiz.SetText(shown);
}

}  // namespace Kovra::Extensions::TextMeshExtensions
