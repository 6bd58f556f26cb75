package com.tanglefox.words.hosted;

import static com.tanglefox.words.hosted.Hosted.check;
import static com.tanglefox.words.hosted.Hosted.frames;
import static com.tanglefox.words.hosted.Hosted.receivedBoxes;

import com.tanglefox.words.GameHost;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Java hosts the native library, as a phone's activity does, and buys coins in the shop: the main menu's shop
 * button opens the shop, a tap on the 100-coin pack asks the Java part (getPayInfo), whose answer (SendInfo,
 * from its own thread) the next frame credits. Prints one line per step; exits 1 at the first check that fails.
 * Arguments: the library file and an empty data directory.
 */
public final class HostedShop {
    private HostedShop() {}

    public static void main(String[] args) throws Exception {
        Path data = Path.of(args[1]);
        Hosted.start(args[0], data);
        frames(60);

        Hosted.tap(205, 348);  // the main menu's shop button
        frames(30);
        String request = Hosted.tapForRequest(320, 693);  // the second cell: 100 coins for $0.99 (¥6 in Chinese)
        check(request.equals("getPayInfo [com.tanglefox.words.pack1, $0.99, 100 Coins] 1"), "the purchase request: " + request);
        check(receivedBoxes() == 0, "the answer waits for the next frame");

        frames(1);
        check(receivedBoxes() == 1, "SendInfo's message box in the next frame");
        String[] box = Hosted.lastMessageBox();
        check(box[0].equals("Thank you! You received 100 Coins") && box[1].equals(" "),
                "the message box says what was credited: " + box[0]);
        frames(10);
        GameHost.quit();

        String settings = Files.readString(data.resolve("settings.plist"));
        check(settings.matches("(?s).*<key>stars</key>\\s*<integer>100</integer>.*"), "the balance is 100");
        System.out.println("hosted shop: passed");
        System.exit(0);
    }
}
