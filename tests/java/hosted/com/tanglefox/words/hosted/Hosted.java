package com.tanglefox.words.hosted;

import com.tanglefox.words.GameHost;
import com.tanglefox.words.JniTestHelper;
import java.nio.file.Path;
import java.util.List;

/**
 * What the hosting programs share: starting the library on a 640 × 1136 screen in English, frames, taps at
 * design points, the Java part's last request, and checks that print one line each and exit 1 at the first
 * that fails.
 */
final class Hosted {
    static final int WIDTH = 640, HEIGHT = 1136;

    private Hosted() {}

    /** Loads the library file, starts the game with the data directory and loads the first video. */
    static void start(String library, Path data) {
        System.load(Path.of(library).toAbsolutePath().toString());
        check(GameHost.start(data.toString(), "en", WIDTH, HEIGHT), "the game starts");
        JniTestHelper.start();
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            if (!GameHost.step()) check(false, "a frame runs");
    }

    /** A tap at a design point (y up from the bottom): pixels with y from the top, one frame between. */
    static void tap(float x, float y) {
        GameHost.touch(GameHost.DOWN, 0, x, HEIGHT - y);
        frames(1);
        GameHost.touch(GameHost.UP, 0, x, HEIGHT - y);
    }

    /** A tap that must send exactly one request to the Java part; returns it. */
    static String tapForRequest(float x, float y) {
        int before = JniTestHelper.callCount();
        tap(x, y);
        check(JniTestHelper.callCount() == before + 1, "one request reaches the Java part");
        List<String> calls = JniTestHelper.calls();
        return calls.get(calls.size() - 1);
    }

    /** The message boxes whose title says coins were received. */
    static long receivedBoxes() {
        return GameHost.messageBoxes().stream().filter(b -> b[0].contains("received")).count();
    }

    static String[] lastMessageBox() {
        List<String[]> boxes = GameHost.messageBoxes();
        return boxes.get(boxes.size() - 1);
    }

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) System.exit(1);
    }
}
