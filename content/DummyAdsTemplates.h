#pragma once
// The look of the simulated ad network: the overlay panel that stands for a full-screen ad (a
// dark backdrop that takes every touch, a grey box with the kind's message and the buttons for
// the ad's outcomes) and the grey banner bar. Built in canvas units of the 720 x 1280 reference.
#include "services/Internal/Ads/DummyNativeAds.h"

namespace content {

/// Builds the overlay panel (inactive) under the provider's canvas and hands back its parts.
Velto::Mob::Internal::Ads::DummyNativeAds::PopupAdPanel BuildDummyAdsPopupPanel(engine::Transform& overlay);
/// Builds the banner bar (inactive) under the provider's canvas.
engine::RectTransform* BuildDummyAdsBanner(engine::Transform& overlay);
/// Hands both builders to the simulated provider: call once before its first show.
void UseDummyAdsLook();

} // namespace content
