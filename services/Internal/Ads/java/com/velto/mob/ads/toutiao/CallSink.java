package com.velto.mob.ads.toutiao;

/** Receives the desktop wrapper's record of calls, one line per call (see SdkWrapperControl). */
public interface CallSink {
    void Line(String call);
}
