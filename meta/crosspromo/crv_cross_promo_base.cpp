#include "meta/crosspromo/crv_cross_promo_base.h"

#include "host/log/log.h"

namespace {

int shows = 0;

}  // namespace

void CRVCrossPromoBase::Show(std::string_view bundleId) {
  ++shows;
  host::Log::Info("Cross-promotion shown for " + std::string(bundleId));
}

int CRVCrossPromoBase::ShowCount() { return shows; }
