package com.tanglefox.words.hosted;

import com.tanglefox.words.GameHost;
import com.tanglefox.words.JniTestHelper;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Java hosts the native library, as a phone's activity does, and buys coins in the shop: the main menu's shop
 * button opens the shop, a tap on the 100-coin pack asks the Java part (getPayInfo), whose answer (SendInfo,
 * from its own thread) the next frame credits. Prints one line per step; exits 1 at the first check that fails.
 * Arguments: the library file and an empty data directory.
 */
public final class HostedShop {
    private HostedShop() {}

    public static void main(String[] args) throws Exception {
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        Path data = Path.of(args[1]);
        check(GameHost.start(data.toString(), "en", 640, 1136), "the game starts");
        JniTestHelper.start();
        frames(60);

        tap(205, 348);  // the main menu's shop button
        frames(30);
        int before = JniTestHelper.callCount();
        tap(320, 693);  // the second cell: 100 coins for 6 (0.99 abroad)
        List<String> calls = JniTestHelper.calls();
        check(JniTestHelper.callCount() == before + 1, "one request reaches the Java part");
        String request = calls.get(calls.size() - 1);
        check(request.equals("getPayInfo [com.tanglefox.words.pack1, 6, 100  Coins] 1"), "the purchase request: " + request);
        check(receivedBoxes() == 0, "the answer waits for the next frame");

        frames(1);
        check(receivedBoxes() == 1, "SendInfo's message box in the next frame");
        String[] box = GameHost.messageBoxes().get(GameHost.messageBoxes().size() - 1);
        check(box[0].equals("Thank you! You received 100 Coins") && box[1].equals(" "),
                "the message box says what was credited: " + box[0]);
        frames(10);
        GameHost.quit();

        String settings = Files.readString(data.resolve("settings.plist"));
        check(settings.matches("(?s).*<key>stars</key>\\s*<integer>100</integer>.*"), "the balance is 100");
        System.out.println("hosted shop: passed");
        System.exit(0);
    }

    private static long receivedBoxes() {
        return GameHost.messageBoxes().stream().filter(b -> b[0].contains("received")).count();
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i)
            if (!GameHost.step()) check(false, "a frame runs");
    }

    // A tap at a design point of a 640 × 1136 screen: pixels with y from the top.
    private static void tap(float x, float y) {
        GameHost.touch(GameHost.DOWN, 0, x, 1136 - y);
        frames(1);
        GameHost.touch(GameHost.UP, 0, x, 1136 - y);
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) System.exit(1);
    }
}
