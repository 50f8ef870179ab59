#include "meta/rils/rils_graphic_manager_view.h"

#include "core/keeper/keeper.h"

void RILSGraphicManagerView::OnCreate() { Morvane::Library::Keeper::Keeper::Push(this); }
