package com.tanglefox.words;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the game from Java, as a phone's Java part does: loads the native library, starts it headless, plays a
 * script of frames and touches against it, and exits. The script has one command a line ('#' starts a comment):
 *
 * <pre>
 *   wait SECONDS               frames of 1/60 s for that long
 *   down X Y, move X Y, up X Y the finger goes down, moves, lifts
 *   tap X Y                    down, one frame, up
 *   background, foreground     the application leaves and comes back
 *   quit                       stops the script
 * </pre>
 *
 * Points are design units as in the player's driver: 640 wide, origin at the bottom left, y up. What the game
 * asks of the Java part ("java part: ...") and its message boxes ("message box: ...") are printed as they come.
 * The game's log keeps to warnings and errors on standard error unless --verbose; --log FILE gets every line.
 * Without --data-dir the run uses a temporary data directory of its own, removed at exit. Exit code 0, 1 when
 * the game does not start, 2 on a bad script or flag or a native library that cannot be loaded.
 */
public final class HeadlessRunner {
    private static final double DESIGN_WIDTH = 640;
    private static final int FRAMES_PER_SECOND = 60;

    private final int width;
    private final int height;
    private int printedCalls = 0;

    private HeadlessRunner(int width, int height) {
        this.width = width;
        this.height = height;
    }

    private static final String USAGE = "usage: java -jar idiomwords.jar [--library FILE] [--data-dir DIR]"
            + " [--lang zh|zh-Hant|en] [--size WxH] [--verbose] [--log FILE] --script FILE|-";

    public static void main(String[] args) throws IOException {
        String library = null, dataDir = null, language = "", script = null, logFile = null;
        boolean verbose = false;
        int width = 640, height = 1136;
        for (int i = 0; i < args.length; ++i) {
            String flag = args[i];
            if (flag.equals("--help")) {
                System.out.println(USAGE);
                System.out.println("script commands (one a line; '#' starts a comment; X Y in design units, 640"
                        + " wide): wait SECONDS, down X Y, move X Y, up X Y, tap X Y, background, foreground,"
                        + " quit");
                System.exit(0);
            }
            if (flag.equals("--verbose")) {
                verbose = true;
                continue;
            }
            if (i + 1 >= args.length) usage("missing value for " + flag);
            String value = args[++i];
            switch (flag) {
                case "--library" -> library = value;
                case "--data-dir" -> dataDir = value;
                case "--lang" -> language = value;
                case "--script" -> script = value;
                case "--log" -> logFile = value;
                case "--size" -> {
                    String[] parts = value.split("x");
                    try {
                        width = Integer.parseInt(parts[0]);
                        height = Integer.parseInt(parts[1]);
                    } catch (RuntimeException e) {
                        usage("the size is WIDTHxHEIGHT in pixels, not \"" + value + "\"");
                    }
                }
                default -> usage("unknown option \"" + flag + "\"");
            }
        }
        if (script == null) usage("no --script given");
        List<String[]> steps = parse(script.equals("-")
                ? new String(System.in.readAllBytes(), StandardCharsets.UTF_8)
                : Files.readString(Path.of(script)));

        try {
            if (library != null)
                System.load(Path.of(library).toAbsolutePath().toString());
            else
                System.loadLibrary("idiomwords");
        } catch (UnsatisfiedLinkError e) {
            String where = library != null ? Path.of(library).toAbsolutePath().toString()
                                           : "idiomwords on java.library.path (give --library FILE)";
            fail(2, "cannot load the native library " + where + ": " + e.getMessage().lines().findFirst().orElse(""));
        }
        if (!GameHost.setLogging(verbose, logFile == null ? "" : logFile))
            fail(2, "cannot write the log file \"" + logFile + "\"");
        if (dataDir == null) dataDir = temporaryDataDirectory().toString();
        if (!GameHost.start(dataDir, language, width, height)) fail(1, "the game does not start");
        JniTestHelper.start();
        HeadlessRunner runner = new HeadlessRunner(width, height);
        runner.run(steps);
        GameHost.quit();
        System.exit(0);
    }

    // A data directory of this run's own, removed when the JVM exits however main ends (the game has quit or
    // the process is going by then).
    private static Path temporaryDataDirectory() throws IOException {
        Path dir = Files.createTempDirectory("idiomwords");
        Runtime.getRuntime().addShutdownHook(new Thread(() -> removeTree(dir)));
        return dir;
    }

    private static void removeTree(Path dir) {
        try (Stream<Path> paths = Files.walk(dir)) {
            paths.sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
        } catch (IOException e) {
            System.err.println("runner: cannot remove " + dir + ": " + e.getMessage());
        }
    }

    private static void fail(int code, String problem) {
        System.err.println("runner: " + problem);
        System.exit(code);
    }

    private static void usage(String problem) {
        System.err.println("runner: " + problem);
        System.err.println(USAGE);
        System.exit(2);
    }

    private static List<String[]> parse(String text) {
        List<String[]> steps = new ArrayList<>();
        String[] lines = text.split("\n", -1);
        for (int n = 0; n < lines.length; ++n) {
            String line = lines[n].replaceAll("#.*", "").trim();
            if (line.isEmpty()) continue;
            String[] words = line.split("\\s+");
            int arguments = switch (words[0]) {
                case "wait" -> 1;
                case "down", "move", "up", "tap" -> 2;
                case "background", "foreground", "quit" -> 0;
                default -> -1;
            };
            if (arguments < 0 || words.length != arguments + 1) usage("line " + (n + 1) + ": cannot run \"" + line + "\"");
            try {
                for (int i = 1; i < words.length; ++i) Double.parseDouble(words[i]);
            } catch (NumberFormatException e) {
                usage("line " + (n + 1) + ": \"" + line + "\" needs numbers");
            }
            steps.add(words);
        }
        return steps;
    }

    private void run(List<String[]> steps) {
        for (String[] step : steps) {
            switch (step[0]) {
                case "wait" -> frames((int) Math.round(Double.parseDouble(step[1]) * FRAMES_PER_SECOND));
                case "down" -> touch(GameHost.DOWN, step);
                case "move" -> touch(GameHost.MOVE, step);
                case "up" -> touch(GameHost.UP, step);
                case "tap" -> {
                    touch(GameHost.DOWN, step);
                    frames(1);
                    touch(GameHost.UP, step);
                }
                case "background" -> GameHost.enterBackground();
                case "foreground" -> GameHost.enterForeground();
                case "quit" -> {
                    return;
                }
                default -> throw new IllegalStateException(step[0]);
            }
            printCalls();
        }
    }

    private void frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!GameHost.step()) return;
            printCalls();
        }
    }

    // Design units to screen pixels under the fixed-width policy: the design width fills the screen's width.
    private void touch(int phase, String[] step) {
        double scale = width / DESIGN_WIDTH;
        float x = (float) (Double.parseDouble(step[1]) * scale);
        float y = (float) (height - Double.parseDouble(step[2]) * scale);
        GameHost.touch(phase, 0, x, y);
    }

    private void printCalls() {
        List<String> calls = JniTestHelper.calls();
        // The list keeps the last thousand; anything older was printed already.
        int total = JniTestHelper.callCount();
        int start = Math.max(0, calls.size() - (total - printedCalls));
        for (int i = start; i < calls.size(); ++i) System.out.println("java part: " + calls.get(i));
        printedCalls = total;
    }
}
