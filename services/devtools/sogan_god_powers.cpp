/*
 * Announces newBestScore through a signal. The inspector switch and InjectGodBestScore both just
 * raise a flag, which the next OnUpdate clears before firing, so each request is announced once.
 */
#include "services/devtools/sogan_god_powers.h"

#include "registry/pg_sig.h"

void SoganGodPowers::OnCreate() {
  MonoStrange::OnCreate();
  inspector_.Field("newBestScore", newBestScore);
  inspector_.Field("setNewBestScoreInSogan", setNewBestScoreInSogan);
  inspector_.Action("InjectGodBestScore", [this] { InjectGodBestScore(); });
}

void SoganGodPowers::OnDestroy() {
  inspector_.Clear();
  MonoStrange::OnDestroy();
}

void SoganGodPowers::OnUpdate() {
  if (!setNewBestScoreInSogan) return;
  setNewBestScoreInSogan = false;
  pgSIG::GP().NewBestScoreMadeByP.Fire(newBestScore);
}
