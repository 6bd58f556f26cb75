package com.tanglefox.words;

/**
 * A bridge class whose methods have the bridge's names but other signatures (a parameter or the result
 * differs), so that the native side finds none of them.
 */
public final class JniTestHelper {
    private JniTestHelper() {}

    public static native void SendInfo(String id);

    public static native void viewAdsInfo(String coins, String watched);

    public static native void rewardAdsLoadedCallback(String s);

    public static String[] getPayInfo(String[] info) {
        return info;
    }

    public static void rate() {}

    public static String[] submitScores(String[] board, long score) {
        return board;
    }

    public static String showLeaderBoard(String board) {
        return board;
    }

    public static String share(String[] parts, int language) {
        return "";
    }

    public static boolean showInterstitialAds(int s) {
        return true;
    }

    public static boolean bRewordAdsReady() {
        return true;
    }

    public static void showReWardedVideo(String s) {}
}
