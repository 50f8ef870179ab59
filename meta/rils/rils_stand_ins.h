#pragma once

// Every class the global injection context binds for the offer rows.
#include "meta/rils/rils_chooser_rules.h"
#include "meta/rils/rils_general_chooser_model.h"
#include "meta/rils/rils_models.h"
#include "meta/rils/rils_shower.h"
#include "meta/rils/rils_state_model.h"
#include "meta/timers/next_free_gift_timer_model.h"
