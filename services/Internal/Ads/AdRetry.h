#pragma once
// The wait before a failed load is tried again: the unit's own wait while the device reports any
// network, the longer one while it reports none.
#include "engine/platform/Network.h"
#include "engine/routine/Routine.h"

namespace Velto::Mob::Internal::Ads {

inline engine::WaitForSeconds RetryWaitFor(engine::WaitForSeconds reachable, engine::WaitForSeconds unreachable) {
    return engine::Network::Reachability() == engine::NetworkReachability::NotReachable ? unreachable : reachable;
}

} // namespace Velto::Mob::Internal::Ads
