#pragma once

#include <vector>

#include "gameplay/path/path_piece.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// Keeps a set of authored pieces: those on its own object and its active descendants, in
// hierarchy order. The three kinds publish themselves so the builder can fetch them.
class PathsHolder : public host::Component {
 public:
  // Gathered at the first read, so pieces added after the holder are included.
  const std::vector<host::Ref<PathPiece>>& Paths();

 protected:
  void Collect();

  std::vector<host::Ref<PathPiece>> paths_;
  bool collected_ = false;
};

// The first piece of a tutorial game.
class TutorialPathsHolder : public PathsHolder {
 protected:
  void OnCreate() override;
};

// The first piece of a normal game.
class InitialPathsHolder : public PathsHolder {
 protected:
  void OnCreate() override;
};

// Every following piece, chosen at random.
class NormalPathsHolder : public PathsHolder {
 protected:
  void OnCreate() override;
};
