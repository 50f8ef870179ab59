/*
 * Adds three signal-to-command pairs to the base bindings; the start pair is marked to run once,
 * the two return flows are not.
 */
#include "shell/inject/scene_context.h"

#include "characters/gacha/from_gacha_screen_to_lose_screen.h"
#include "meta/gifts/from_free_gift_screen_to_lose.h"

void SceneContext::MapBindings() {
  UberContext::MapBindings();
  commandBinder().Bind<StartSignal, SceneStartCommand>(/*once=*/true);
  commandBinder().Bind<FromGachaScreenToLoseScreenSignal, FromGachaScreenToLoseScreenCommand>();
  commandBinder().Bind<FromFreeGiftScreenToLoseSignal, FromFreeGiftScreenToLoseCommand>();
}
