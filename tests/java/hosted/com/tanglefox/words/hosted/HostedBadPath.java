package com.tanglefox.words.hosted;

import static com.tanglefox.words.hosted.Hosted.check;

import com.tanglefox.words.GameHost;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * A data directory path with a NUL character in it is refused: the native side would see only the part before
 * it and save into another directory. The game then starts on the real path. Arguments: the library file and an
 * empty data directory.
 */
public final class HostedBadPath {
    private HostedBadPath() {}

    public static void main(String[] args) throws Exception {
        Path data = Path.of(args[1]);
        System.load(Path.of(args[0]).toAbsolutePath().toString());
        check(!GameHost.start(data + "\u0000/elsewhere", "en", 640, 1136), "a path with a NUL is refused");
        check(!Files.exists(data.resolve("settings.plist")), "nothing was saved under the cut path");
        check(GameHost.start(data.toString(), "en", 640, 1136), "the real path starts");
        GameHost.quit();
        System.out.println("hosted bad path: passed");
        System.exit(0);
    }
}
