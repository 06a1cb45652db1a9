package com.velto.mob.ads.toutiao;

import com.velto.mob.ads.HostCallbacks;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;

/**
 * The desktop wrapper's control panel for tests: how the network behaves from now on, its record
 * of calls read back through a CallSink, and reports sent from the network's own threads.
 * Everything applies to every SdkWrapper of the process.
 */
public final class SdkWrapperControl {
    public SdkWrapperControl() {}

    /** Quick and predictable: answers at once, no random failures, nothing recorded yet. */
    public void Reset() {
        SdkWrapper.loadDelayMillis = 0;
        SdkWrapper.showMillis = 0;
        SdkWrapper.shownDelayMillis = 0;
        SdkWrapper.expiryMillis = 30L * 60L * 1000L;
        SdkWrapper.randomFailures = false;
        SdkWrapper.rewardAfterClose = false;
        SdkWrapper.rewardWatched = true;
        SdkWrapper.failNextLoads.set(0);
        SdkWrapper.failNextShows.set(0);
        SdkWrapper.throwIn.set(null);
        SdkWrapper.failures.setSeed(SdkWrapper.FAILURE_SEED);
        SdkWrapper.calls.clear();
    }

    public void SetLoadDelay(int millis) { SdkWrapper.loadDelayMillis = millis; }
    public void SetShowDuration(int millis) { SdkWrapper.showMillis = millis; }
    public void SetExpiry(int millis) { SdkWrapper.expiryMillis = millis; }
    public void SetRandomFailures(boolean on) { SdkWrapper.randomFailures = on; }
    public void FailNextLoad() { SdkWrapper.failNextLoads.incrementAndGet(); }
    public void FailNextShow() { SdkWrapper.failNextShows.incrementAndGet(); }
    public void SetRewardAfterClose(boolean after) { SdkWrapper.rewardAfterClose = after; }
    public void SetRewardWatched(boolean watched) { SdkWrapper.rewardWatched = watched; }
    /** The next call of this wrapper method throws an IllegalStateException (after it is recorded). */
    public void ThrowInNext(String method) { SdkWrapper.throwIn.set(method); }

    /** Hands every recorded call to the sink, oldest first, on the calling thread. */
    public void ReadCalls(CallSink sink) {
        List<String> copy;
        synchronized (SdkWrapper.calls) {
            copy = new ArrayList<>(SdkWrapper.calls);
        }
        for (String call : copy) sink.Line(call);
    }

    /**
     * Sends a report count times from one of the network's worker threads to the latest wrapper's
     * host, and returns once all were sent. With a count above 1 the ad ids are adId-0, adId-1...
     */
    public void FireFromWorker(String callback, String adId, String error, int count) throws Exception {
        final Method method = Find(callback);
        SdkWrapper.workers.submit(() -> {
            for (int i = 0; i < count; ++i) Send(method, count == 1 ? adId : adId + "-" + i, error);
            return null;
        }).get();
    }

    /**
     * Starts threads that each send count rewarded-loaded reports at once, with the ad ids t<k>-<i>
     * (thread k, report i), and returns without waiting for them.
     */
    public void FireFromThreads(int threads, int count) {
        for (int k = 0; k < threads; ++k) {
            final int thread = k;
            Thread sender = new Thread(() -> {
                HostCallbacks host = SdkWrapper.latest.callbacks();
                for (int i = 0; i < count; ++i) host.OnPluginRewardedVideoLoaded("t" + thread + "-" + i);
            }, "ad-network-sender-" + k);
            sender.setDaemon(true);
            sender.start();
        }
    }

    private static Method Find(String callback) throws NoSuchMethodException {
        for (Method method : HostCallbacks.class.getMethods())
            if (method.getName().equals(callback)) return method;
        throw new NoSuchMethodException("HostCallbacks." + callback);
    }

    private static void Send(Method method, String adId, String error) throws Exception {
        HostCallbacks host = SdkWrapper.latest.callbacks();
        switch (method.getParameterCount()) {
            case 0: method.invoke(host); break;
            case 1: method.invoke(host, method.getName().equals("OnPluginSplashFailed") ? error : adId); break;
            default: method.invoke(host, adId, error); break;
        }
    }
}
