package com.tanglefox.words.hosted;

import static com.tanglefox.words.hosted.Hosted.check;
import static com.tanglefox.words.hosted.Hosted.frames;
import static com.tanglefox.words.hosted.Hosted.receivedBoxes;

import com.tanglefox.words.GameHost;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Java hosts the native library and buys coins in the shop opened from the game screen: by touches from the
 * main menu to the first Novice level, the coin button at the top right, the 100-coin pack; the Java part's
 * answer (SendInfo) credits the coins in the next frame, and the game refreshes its bar and closes the shop.
 * Writes the scene as the host dumps it (GameHost.dump) with the shop open ("shop.json") and after the
 * purchase ("bought.json") for the caller to read. Prints one line per step; exits 1 at the first check that
 * fails. Arguments: the library file, an empty data directory and the directory for the dumps.
 */
public final class HostedGameShop {
    private HostedGameShop() {}

    public static void main(String[] args) throws Exception {
        Path data = Path.of(args[1]);
        Path dumps = Path.of(args[2]);
        Hosted.start(args[0], data);
        frames(60);

        Hosted.tap(320, 606);  // the main menu's "Play"
        frames(60);
        Hosted.tap(320, 883);  // "Novice"
        frames(60);
        Hosted.tap(320, 986);  // "Level 1"
        frames(60);
        check(GameHost.dump().contains("\"type\": \"GameLayer\""), "the game screen runs");

        Hosted.tap(540, 1076);  // the coin button
        frames(30);
        String shop = GameHost.dump();
        check(shop.contains("\"type\": \"BuybgLayer\""), "the shop is open");
        Files.writeString(dumps.resolve("shop.json"), shop);

        String request = Hosted.tapForRequest(320, 693);  // the second cell: 100 coins
        check(request.equals("getPayInfo [com.tanglefox.words.pack1, $0.99, 100 Coins] 1"), "the purchase request: " + request);
        check(receivedBoxes() == 0, "the answer waits for the next frame");
        frames(1);
        check(receivedBoxes() == 1, "SendInfo's message box in the next frame");
        check(Hosted.lastMessageBox()[0].equals("Thank you! You received 100 Coins"),
                "the message box says what was credited: " + Hosted.lastMessageBox()[0]);
        String bought = GameHost.dump();
        check(!bought.contains("\"type\": \"BuybgLayer\""), "the shop has closed");
        Files.writeString(dumps.resolve("bought.json"), bought);

        frames(10);
        GameHost.quit();
        check(GameHost.dump().isEmpty(), "no dump once the game has ended");
        String settings = Files.readString(data.resolve("settings.plist"));
        check(settings.matches("(?s).*<key>stars</key>\\s*<integer>100</integer>.*"), "the balance stored is 100");
        System.out.println("hosted game shop: passed");
        System.exit(0);
    }
}
