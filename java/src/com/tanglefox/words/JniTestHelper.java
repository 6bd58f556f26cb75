package com.tanglefox.words;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The bridge class between the native library and the application's Java part, here the desktop Java part:
 * purchases always succeed, rewarded videos are always watched to the end, the leaderboard is kept in memory,
 * and shares, ratings and interstitial adverts are printed. The static methods below are what the native side
 * looks up by name and signature; the three native methods are its callbacks.
 *
 * <p>Answers come as a store or advert SDK gives them: on a thread of their own ("java-part"). Each request
 * waits until its answer has been handed to the native side, which queues it to the game's main loop, so the
 * answer runs in the next frame, every time: runs are repeatable.
 */
public final class JniTestHelper {
    private static final ExecutorService SDK = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "java-part");
        thread.setDaemon(true);
        return thread;
    });
    private static final int KEPT_CALLS = 1000;
    private static final ArrayDeque<String> CALLS = new ArrayDeque<>();
    private static final List<Integer> SCORES = new ArrayList<>();
    private static int callCount = 0;
    private static volatile int rewardCoins = 60;
    private static volatile boolean videoLoaded = false;

    private JniTestHelper() {}

    // Callbacks into the native library (bound by the library when it loads).

    /** A purchase of the product id has gone through. */
    public static native void SendInfo(String id);

    /** A rewarded video ended; watched is "1" when it was watched to the end, then coins are credited. */
    public static native void viewAdsInfo(String coins, String watched);

    /** A rewarded video has loaded and can be shown. */
    public static native void rewardAdsLoadedCallback(String s);

    // Requests from the native library.

    /** info: product id, price, title; language: 0 Chinese, 1 other. Answers later through SendInfo. */
    public static String[] getPayInfo(String[] info, int language) {
        record("getPayInfo " + Arrays.toString(info) + " " + language);
        final String id = info != null && info.length > 0 ? info[0] : "";
        answer(() -> SendInfo(id));
        return new String[0];
    }

    public static String rate() {
        record("rate");
        System.out.println("java part: the store page would open for a rating");
        return "";
    }

    /** board: the leaderboard's id, alone in the array. */
    public static String[] submitScores(String[] board, int score) {
        record("submitScores " + Arrays.toString(board) + " " + score);
        synchronized (SCORES) {
            SCORES.add(score);
        }
        return new String[0];
    }

    public static boolean showLeaderBoard(String board) {
        record("showLeaderBoard " + board);
        System.out.println("java part: leaderboard " + board + " " + leaderboard());
        return true;
    }

    /** parts: what to share; language as for getPayInfo. */
    public static String[] share(String[] parts, int language) {
        record("share " + Arrays.toString(parts) + " " + language);
        return new String[0];
    }

    public static boolean showInterstitialAds(String s) {
        record("showInterstitialAds " + s);
        return true;
    }

    /** True once the first rewarded video has loaded (start). */
    public static boolean bRewordAdsReady(String s) {
        record("bRewordAdsReady " + s);
        return videoLoaded;
    }

    /** Plays a rewarded video; the outcome comes through viewAdsInfo. */
    public static boolean showReWardedVideo(String s) {
        record("showReWardedVideo " + s);
        answer(() -> viewAdsInfo(Integer.toString(rewardCoins), "1"));
        return true;
    }

    // The desktop Java part's own controls, for the programs that host it.

    /** Loads the first rewarded video, which the native side hears of through rewardAdsLoadedCallback. */
    public static void start() {
        answer(() -> {
            videoLoaded = true;
            rewardAdsLoadedCallback("1");
        });
    }

    /** Coins that a watched video pays; 60 unless set, what the game's video offer names. */
    public static void setRewardCoins(int coins) {
        rewardCoins = coins;
    }

    /** The last thousand requests, one line each ("getPayInfo [id, price, title] 1"), oldest first. */
    public static List<String> calls() {
        synchronized (CALLS) {
            return new ArrayList<>(CALLS);
        }
    }

    /** The number of requests received so far. */
    public static int callCount() {
        synchronized (CALLS) {
            return callCount;
        }
    }

    /** The scores submitted, best first. */
    public static List<Integer> leaderboard() {
        synchronized (SCORES) {
            List<Integer> best = new ArrayList<>(SCORES);
            best.sort((a, b) -> b - a);
            return best;
        }
    }

    private static void record(String call) {
        synchronized (CALLS) {
            if (CALLS.size() == KEPT_CALLS) CALLS.pollFirst();
            CALLS.addLast(call);
            ++callCount;
        }
    }

    // Runs the answer on the SDK's thread and waits until it has been handed over.
    private static void answer(Runnable task) {
        try {
            SDK.submit(task).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            System.out.println("java part: error! an answer failed: " + e.getCause());
        }
    }
}
