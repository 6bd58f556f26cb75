package com.tanglefox.words;

import java.util.ArrayList;
import java.util.List;

/**
 * The native library's host contract: what a Java part calls to run the game, and the platform message box the
 * game shows through it. Every call comes from one thread, the one that runs the frame loop; the native side
 * treats it as the game's main loop thread. Load the library first (System.loadLibrary("idiomwords") or
 * System.load(path)); its JNI_OnLoad binds these methods and JniTestHelper's callbacks.
 */
public final class GameHost {
    /** Touch phases of {@link #touch}. */
    public static final int DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3;

    private static final List<String[]> MESSAGE_BOXES = new ArrayList<>();

    private GameHost() {}

    /**
     * Starts the game on its first screen. dataDir: the writable directory (settings, progress); language: "zh",
     * "zh-Hant" (Traditional characters), "en", or "" for the system's; width × height: the screen in pixels.
     * False when it cannot start or runs already.
     */
    public static native boolean start(String dataDir, String language, int width, int height);

    /** Runs one frame (1/60 s of game time). False when the game is not running or has ended. */
    public static native boolean step();

    /** A finger (0, 1, …) at screen pixels, origin at the top left. */
    public static native void touch(int phase, int finger, float x, float y);

    /** The application goes to the background (music and effects pause, frames stop), and comes back. */
    public static native void enterBackground();

    public static native void enterForeground();

    /** Ends the game and releases what start made; start may follow again. */
    public static native void quit();

    /**
     * The running scene as JSON, as the player's driver dumps it ({"frame", "time", "visibleSize", "scene",
     * "messageBoxes"}, each node with its type, tag, position, size, visibility, texts and pictures and its
     * children); "" when the game does not run.
     */
    public static native String dump();

    /**
     * Where the game's log lines go. The library starts quiet: only warnings and errors on standard error.
     * verbose: every line there; logFile (null or "": none): every line also to that file, emptied first. False
     * when the file cannot be opened.
     */
    public static native boolean setLogging(boolean verbose, String logFile);

    /** The game's platform message box (called by the native side). */
    public static void showMessageBox(String message, String title) {
        synchronized (MESSAGE_BOXES) {
            MESSAGE_BOXES.add(new String[] {title, message});
        }
        System.out.println("message box: title=" + title + " message=" + message);
    }

    /** The message boxes shown so far, each {title, message}, oldest first. */
    public static List<String[]> messageBoxes() {
        synchronized (MESSAGE_BOXES) {
            return new ArrayList<>(MESSAGE_BOXES);
        }
    }
}
