/*
 * Searches a holder's object tree for pieces once and returns the same list from then on; the
 * three kinds differ only in type.
 */
#include "gameplay/path/paths_holder.h"

#include "core/keeper/keeper.h"
#include "host/scene/scene_object.h"

using Morvane::Library::Keeper::Keeper;

const std::vector<host::Ref<PathPiece>>& PathsHolder::Paths() {
  if (!collected_) Collect();
  return paths_;
}

void PathsHolder::Collect() {
  // Marked even when nothing is found, so an empty holder isn't searched again.
  collected_ = true;
  std::vector<PathPiece*> pieces;
  Object().GetComponentsInChildren(pieces);
  paths_.assign(pieces.begin(), pieces.end());
}

void TutorialPathsHolder::OnCreate() { Keeper::Push(this); }
void InitialPathsHolder::OnCreate() { Keeper::Push(this); }
void NormalPathsHolder::OnCreate() { Keeper::Push(this); }
