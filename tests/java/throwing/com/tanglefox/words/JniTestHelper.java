package com.tanglefox.words;

/** A bridge class whose methods all have the bridge's signatures and all throw. */
public final class JniTestHelper {
    private JniTestHelper() {}

    public static native void SendInfo(String id);

    public static native void viewAdsInfo(String coins, String watched);

    public static native void rewardAdsLoadedCallback(String s);

    private static RuntimeException failure(String method) {
        return new IllegalStateException(method + " failed");
    }

    public static String[] getPayInfo(String[] info, int language) {
        throw failure("getPayInfo");
    }

    public static String rate() {
        throw failure("rate");
    }

    public static String[] submitScores(String[] board, int score) {
        throw failure("submitScores");
    }

    public static boolean showLeaderBoard(String board) {
        throw failure("showLeaderBoard");
    }

    public static String[] share(String[] parts, int language) {
        throw failure("share");
    }

    public static boolean showInterstitialAds(String s) {
        throw failure("showInterstitialAds");
    }

    public static boolean bRewordAdsReady(String s) {
        throw failure("bRewordAdsReady");
    }

    public static boolean showReWardedVideo(String s) {
        throw failure("showReWardedVideo");
    }
}
