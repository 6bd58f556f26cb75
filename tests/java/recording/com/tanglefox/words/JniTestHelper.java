package com.tanglefox.words;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The bridge class for the native side's tests: every method of the bridge with its exact signature, each
 * recording what it received ("getPayInfo([id, price, title], 1)") and answering fixed values, plus controls
 * that the tests call through the bridge.
 */
public final class JniTestHelper {
    private static final List<String> RECEIVED = new ArrayList<>();
    private static volatile boolean answer = true;

    private JniTestHelper() {}

    public static native void SendInfo(String id);

    public static native void viewAdsInfo(String coins, String watched);

    public static native void rewardAdsLoadedCallback(String s);

    public static String[] getPayInfo(String[] info, int language) {
        record("getPayInfo(" + Arrays.toString(info) + ", " + language + ")");
        return new String[] {"paid"};
    }

    public static String rate() {
        record("rate()");
        return "rated";
    }

    public static String[] submitScores(String[] board, int score) {
        record("submitScores(" + Arrays.toString(board) + ", " + score + ")");
        return new String[0];
    }

    public static boolean showLeaderBoard(String board) {
        record("showLeaderBoard(" + board + ")");
        return answer;
    }

    public static String[] share(String[] parts, int language) {
        record("share(" + Arrays.toString(parts) + ", " + language + ")");
        return null;
    }

    public static boolean showInterstitialAds(String s) {
        record("showInterstitialAds(" + s + ")");
        return answer;
    }

    public static boolean bRewordAdsReady(String s) {
        record("bRewordAdsReady(" + s + ")");
        return answer;
    }

    public static boolean showReWardedVideo(String s) {
        record("showReWardedVideo(" + s + ")");
        return answer;
    }

    // Controls for the tests.

    /** What the methods above received since the last call, oldest first. */
    public static String[] takeReceived() {
        synchronized (RECEIVED) {
            String[] taken = RECEIVED.toArray(new String[0]);
            RECEIVED.clear();
            return taken;
        }
    }

    /** What the boolean methods answer: "1" true, anything else false. */
    public static boolean setAnswer(String yes) {
        answer = "1".equals(yes);
        return true;
    }

    /** Each text back, followed by its code points in hexadecimal ("4E2D 1F600"), as Java sees them. */
    public static String[] echo(String[] texts, int unused) {
        List<String> out = new ArrayList<>();
        for (String text : texts) {
            out.add(text);
            StringBuilder points = new StringBuilder();
            text.codePoints().forEach(cp -> points.append(points.length() == 0 ? "" : " ")
                    .append(Integer.toHexString(cp).toUpperCase()));
            out.add(points.toString());
        }
        return out.toArray(new String[0]);
    }

    /** Bytes of the Java heap in use after a collection. */
    public static String heapInUse() {
        Runtime runtime = Runtime.getRuntime();
        for (int i = 0; i < 3; ++i) System.gc();
        return Long.toString(runtime.totalMemory() - runtime.freeMemory());
    }

    /** The name of the thread this call runs on. */
    public static String threadName() {
        return Thread.currentThread().getName();
    }

    /** Calls SendInfo(id) on this thread. */
    public static boolean sendInfoHere(String id) {
        SendInfo(id);
        return true;
    }

    /** Calls SendInfo(id), viewAdsInfo(id, "1") and rewardAdsLoadedCallback(id) on a new Java thread. */
    public static boolean callbacksFromThread(String id) throws InterruptedException {
        Thread thread = new Thread(() -> {
            SendInfo(id);
            viewAdsInfo(id, "1");
            rewardAdsLoadedCallback(id);
        }, "store-sdk");
        thread.start();
        thread.join();
        return true;
    }

    /** Calls each callback with null strings, on this thread. */
    public static boolean callbacksWithNulls(String unused) {
        SendInfo(null);
        viewAdsInfo(null, null);
        rewardAdsLoadedCallback(null);
        return true;
    }

    private static void record(String call) {
        synchronized (RECEIVED) {
            RECEIVED.add(call);
        }
    }
}
