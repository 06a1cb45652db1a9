package com.velto.mob.ads.toutiao;

import com.velto.mob.ads.HostCallbacks;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Consumer;

/**
 * The desktop's ad network wrapper: it plays the network the way the services rely on, with no
 * pictures. A load is answered after a delay on the network's own worker threads (now and then
 * with a failure); a loaded ad expires after a while; a show ends after a while with closed (a
 * rewarded video also reports its reward, before or after closed) or with failed-to-play; an
 * interstitial show is confirmed at once and closes later; the splash completes or fails.
 * A phone build replaces this class with the wrapper of the network's real library.
 *
 * Every call is recorded, and SdkWrapperControl changes how the network behaves and reads the
 * record back, so that the game's tests can play it.
 */
public final class SdkWrapper {
    static final String NO_AD = "No ad to show";
    static final String NOT_READY = "The ad is not ready";
    static final String PLAY_FAILED = "The video could not be played";
    static final long FAILURE_SEED = 7919;

    // How the network behaves, shared by every wrapper of the process (SdkWrapperControl sets it).
    static volatile long loadDelayMillis = 1000;
    static volatile long showMillis = 1500;
    static volatile long shownDelayMillis = 300;
    static volatile long expiryMillis = 30L * 60L * 1000L;
    static volatile boolean randomFailures = true;
    static volatile boolean rewardAfterClose = false;
    static volatile boolean rewardWatched = true;
    static final AtomicInteger failNextLoads = new AtomicInteger();
    static final AtomicInteger failNextShows = new AtomicInteger();
    static final AtomicReference<String> throwIn = new AtomicReference<>();
    static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    static final Random failures = new Random(FAILURE_SEED);
    static volatile SdkWrapper latest;

    private static final AtomicInteger workerCount = new AtomicInteger();
    /** The network's worker threads; daemons, so they never keep the game from ending. */
    static final ScheduledExecutorService workers = Executors.newScheduledThreadPool(2, task -> {
        Thread thread = new Thread(task, "ad-network-worker-" + workerCount.incrementAndGet());
        thread.setDaemon(true);
        return thread;
    });

    private volatile HostCallbacks callbacks;
    private final Set<String> loaded = ConcurrentHashMap.newKeySet(); // "kind:adId"
    private final Map<String, ScheduledFuture<?>> expiries = new ConcurrentHashMap<>();
    private volatile String interstitialId = "";

    public SdkWrapper() {
        latest = this;
    }

    /** flag: the services always pass false; this wrapper has no use for it. */
    public void Init(String appId, String productName, boolean flag, boolean portrait, HostCallbacks callbacks) {
        enter("Init", quote(appId), quote(productName), flag, portrait, callbacks == null ? "null" : "HostCallbacks");
        this.callbacks = callbacks;
    }

    public void SetInterstitialSize(float width, float height) { enter("SetInterstitialSize", width, height); }
    public void SetBannerPreferSize(float width, float height) { enter("SetBannerPreferSize", width, height); }
    public void SetUserId(String id) { enter("SetUserId", quote(id)); }
    public void SetOrientationVertical(boolean isVertical) { enter("SetOrientationVertical", isVertical); }

    public void LoadRewardedVideoAd(String adId) {
        enter("LoadRewardedVideoAd", quote(adId));
        load("rewarded", adId, c -> c.OnPluginRewardedVideoLoaded(adId), c -> c.OnPluginRewardedVideoFailedToLoad(adId, NO_AD),
             c -> c.OnPluginRewardedVideoExpired(adId));
    }

    public void ShowRewardedVideoAd(String adId) {
        enter("ShowRewardedVideoAd", quote(adId));
        later(0, () -> {
            if (!take("rewarded", adId)) {
                report(c -> c.OnPluginRewardedVideoFailedToPlay(adId, NOT_READY));
            } else if (takeOne(failNextShows)) {
                report(c -> c.OnPluginRewardedVideoFailedToPlay(adId, PLAY_FAILED));
            } else {
                final boolean watched = rewardWatched;
                final boolean rewardLast = rewardAfterClose;
                later(showMillis, () -> {
                    if (watched && !rewardLast) report(c -> c.OnPluginRewardedVideoDidGetReward(adId));
                    report(c -> c.OnPluginRewardedVideoClosed(adId));
                    if (watched && rewardLast) report(c -> c.OnPluginRewardedVideoDidGetReward(adId));
                });
            }
        });
    }

    public void LoadInterstitialAd(String adId) {
        enter("LoadInterstitialAd", quote(adId));
        interstitialId = adId;
        load("interstitial", adId, c -> c.OnPluginInterstitialLoaded(adId), c -> c.OnPluginInterstitialFailed(adId, NO_AD),
             c -> c.OnPluginInterstitialExpired(adId));
    }

    public void ShowInterstitialAd() {
        enter("ShowInterstitialAd");
        final String adId = interstitialId;
        later(0, () -> {
            if (!take("interstitial", adId)) {
                report(c -> c.OnPluginInterstitialFailed(adId, NOT_READY));
            } else if (takeOne(failNextShows)) {
                report(c -> c.OnPluginInterstitialFailed(adId, PLAY_FAILED));
            } else {
                later(shownDelayMillis, () -> report(c -> c.OnPluginInterstitialShown(adId)));
                later(shownDelayMillis + showMillis, () -> report(c -> c.OnPluginInterstitialClosed(adId)));
            }
        });
    }

    private volatile String fullscreenId = "";

    public void LoadFullscreenVideoAd(String adId) {
        enter("LoadFullscreenVideoAd", quote(adId));
        fullscreenId = adId;
        load("fullscreen", adId, c -> c.OnPluginFullscreenVideoLoaded(adId), c -> c.OnPluginFullscreenVideoFailedToLoad(adId, NO_AD),
             c -> c.OnPluginFullscreenVideoExpired(adId));
    }

    public void ShowFullscreenVideoAd() {
        enter("ShowFullscreenVideoAd");
        final String adId = fullscreenId;
        later(0, () -> {
            if (!take("fullscreen", adId)) {
                report(c -> c.OnPluginFullscreenVideoFailedToPlay(adId, NOT_READY));
            } else if (takeOne(failNextShows)) {
                report(c -> c.OnPluginFullscreenVideoFailedToPlay(adId, PLAY_FAILED));
            } else {
                later(showMillis, () -> report(c -> c.OnPluginFullscreenVideoClosed(adId)));
            }
        });
    }

    public void DisplayBannerAd(String adId, int position) {
        enter("DisplayBannerAd", quote(adId), position);
        later(loadDelayMillis, () -> {
            if (failsToLoad()) report(c -> c.OnPluginBannerFailed(adId, NO_AD));
            else report(c -> c.OnPluginBannerShown(adId));
        });
    }

    public void RemoveBannerAd() { enter("RemoveBannerAd"); }

    public void ShowSplashAd(String adId) {
        enter("ShowSplashAd", quote(adId));
        later(showMillis, () -> {
            if (takeOne(failNextShows)) report(c -> c.OnPluginSplashFailed(NO_AD));
            else report(HostCallbacks::OnPluginSplashCompleted);
        });
    }

    HostCallbacks callbacks() { return callbacks; }

    // ---- the network at work

    private void load(String kind, String adId, Consumer<HostCallbacks> loadedReport, Consumer<HostCallbacks> failedReport,
                      Consumer<HostCallbacks> expiredReport) {
        final String key = kind + ":" + adId;
        later(loadDelayMillis, () -> {
            if (failsToLoad()) {
                report(failedReport);
                return;
            }
            loaded.add(key);
            report(loadedReport);
            ScheduledFuture<?> expiry = workers.schedule(() -> {
                if (loaded.remove(key)) report(expiredReport);
            }, expiryMillis, TimeUnit.MILLISECONDS);
            ScheduledFuture<?> before = expiries.put(key, expiry);
            if (before != null) before.cancel(false);
        });
    }

    private static boolean failsToLoad() {
        if (takeOne(failNextLoads)) return true;
        return randomFailures && failures.nextInt(20) == 10;
    }

    /** The loaded ad of this kind and id leaves the cache to be shown; false when there is none. */
    private boolean take(String kind, String adId) {
        final String key = kind + ":" + adId;
        ScheduledFuture<?> expiry = expiries.remove(key);
        if (expiry != null) expiry.cancel(false);
        return loaded.remove(key);
    }

    private static boolean takeOne(AtomicInteger counter) {
        return counter.getAndUpdate(n -> n > 0 ? n - 1 : 0) > 0;
    }

    private static void later(long millis, Runnable task) {
        workers.schedule(task, millis, TimeUnit.MILLISECONDS);
    }

    /** One report to the host; a host that fails must not stop the network's worker. */
    private void report(Consumer<HostCallbacks> call) {
        HostCallbacks host = callbacks;
        if (host == null) return;
        try {
            call.accept(host);
        } catch (RuntimeException error) {
            System.err.println("SdkWrapper: the host failed a report: " + error);
        }
    }

    private static String quote(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }

    /** Records the call; throws when the control asked this method to fail once. */
    private static void enter(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) line.append(i == 0 ? "" : ", ").append(args[i]);
        calls.add(line.append(')').toString());
        final String failing = throwIn.get();
        if (method.equals(failing) && throwIn.compareAndSet(failing, null))
            throw new IllegalStateException("SdkWrapper." + method + " failed on purpose");
    }
}
