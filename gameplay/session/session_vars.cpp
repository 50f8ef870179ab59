/*
 * Tells a first run by whether a stored marker exists; the value saved in it is not read.
 */
#include "gameplay/session/session_vars.h"

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"

using Morvane::Persistency::JData;

void SessionVars::InitilizeFFAppOpening() {
  if (JData::Exists(PGKeys::VeryFirstAppOpening)) {
    _ffirstAppOpening = false;
  } else {
    _ffirstAppOpening = true;
    JData::SaveBool(PGKeys::VeryFirstAppOpening, false, true);
  }
  inited = true;
}
