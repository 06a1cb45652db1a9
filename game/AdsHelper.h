#pragma once
// Paces the full-screen video ads: at most one every AD_COOL_DOWN seconds of real time, and none
// too soon after a rewarded ad. One instance for the whole process, made on first use.
class AdsHelper {
public:
    static constexpr float AD_COOL_DOWN = 180.0f; ///< seconds of real time between ads

    static AdsHelper& Instance();

    /// Asks the services for a full-screen ad when the cool-down has passed since the last ad;
    /// the cool-down restarts whether or not one was ready to show.
    void ShowFullscreenAdIfNeeded();
    /// A rewarded ad just played: the next full-screen ad waits a whole cool-down from now.
    void MarkRewardedVideoAdShown();

    /// Seconds of real time since start of the last ad; 0 at start, so no ad comes in the first
    /// AD_COOL_DOWN seconds.
    float LastAdTime() const { return _lastAdTime; }
    /// Back to a fresh process.
    void Reset() { _lastAdTime = 0.0f; }

private:
    AdsHelper() = default;
    float _lastAdTime = 0.0f;
};
