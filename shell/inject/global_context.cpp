/*
 * Fills the application-wide container: the base bindings come first, then a start command, then
 * the singletons. The singletons use the cross-context scope, so a scene's context can share the
 * instances. The product and offer bindings sit in free functions that take the binder as a
 * parameter, so they can also be applied to a binder other than this context's own.
 */
#include "shell/inject/global_context.h"

#include "meta/products/example_products.h"
#include "meta/rils/rils_stand_ins.h"
#include "meta/timers/next_free_gift_timer_model.h"

namespace {

constexpr auto kShared = host::inject::InjectionBinder::Scope::CrossContext;

}  // namespace

void GlobalContext::MapBindings() {
  UberContext::MapBindings();
  // UberContext::Launch dispatches the signal that runs this command, so the pair has to be bound
  // before then.
  commandBinder().Bind<StartSignal, GlobalContextStartCommand>(/*once=*/true);
  injectionBinder().BindSingleton<INextFreeGiftTimerModel, NextFreeGiftTimerModel>(kShared);
  ProductBindings(injectionBinder());
  RilsBindings(injectionBinder());
}

void ProductBindings(host::inject::InjectionBinder& binder) {
  binder.BindSingleton<IExampleProduct, ExampleProduct>(kShared);
  binder.BindSingleton<IExampleSTIT, ExampleSTIT>(kShared);
}

// The first type of each pair is the key that is asked for and the second the class that gets
// made, so an implementation is swapped by changing its pair.
void RilsBindings(host::inject::InjectionBinder& binder) {
  binder.BindSingleton<IRilsModelBij, RilsModelBij>(kShared);
  binder.BindSingleton<IRilsShower, RilsShower>(kShared);
  binder.BindSingleton<IRilsStateModel, RilsStateModel>(kShared);
  binder.BindSingleton<IRilsGeneralChooserModel, RilsGeneralChooserModel>(kShared);
  binder.BindSingleton<IRilsChooserRulesUp, RilsChooserRulesUp>(kShared);
  binder.BindSingleton<IRilsChooserRulesCenter, RilsChooserRulesCenter>(kShared);
  binder.BindSingleton<IRilsChooserRulesBottom, RilsChooserRulesBottom>(kShared);
  binder.BindSingleton<IGetFreeGiftRILSModel, GetFreeGiftRILSModel>(kShared);
  binder.BindSingleton<ITimeToNextFreeGiftRILSModel, TimeToNextFreeGiftRILSModel>(kShared);
  binder.BindSingleton<IGetPrizeRILSModel, GetPrizeRILSModel>(kShared);
  binder.BindSingleton<IWatchToGetMoneyRILSModel, WatchToGetMoneyRILSModel>(kShared);
  binder.BindSingleton<IRateGameRILSModel, RateGameRILSModel>(kShared);
  binder.BindSingleton<ICoinsToGoRILSModel, CoinsToGoRILSModel>(kShared);
}
