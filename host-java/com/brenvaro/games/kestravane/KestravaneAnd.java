package com.brenvaro.games.kestravane;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.SecureRandom;
import java.util.Arrays;
import java.util.Collections;
import java.util.Enumeration;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * The game's host activity on a desktop Java VM: the static methods the game calls through its
 * JNI bridge, and the start of the game itself. Plain Java, no phone classes.
 *
 * Identity comes from the VM (locale, os.name and os.version); the device identifier is kept
 * in the game's writable directory. Purchases are free on the desktop: the purchase flow
 * completes on a thread of its own and reports through nativePaySuccess, as a store would.
 */
public final class KestravaneAnd {
    private KestravaneAnd() {}

    /** Runs the game with the options of the executable; returns its exit status. */
    static native int nativeMain(String[] args);
    /** A completed purchase (coins credited, the store's order and goods identifiers). */
    static native void nativePaySuccess(int coins, String orderId, String goodsId);
    /** The number of items waiting in the coin shop. */
    static native void nativeWapGoodsItemNumber(int number);
    /** One of the game's settings by key ("app_version", "writable_dir" ...). */
    static native String nativeSetting(String key);

    /** The pack a desktop purchase grants. */
    static final int PACK_COINS = 500;
    static final String PACK_GOODS = "chips_500";

    private static final PrintStream out =
        new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8);
    private static final AtomicInteger orders = new AtomicInteger();
    private static volatile boolean headless;
    /** Purchase threads not yet known to have ended. */
    private static final List<Thread> purchases = new java.util.ArrayList<>();

    /** Loads the game library named by the kestravane.library property and runs the game. */
    public static void main(String[] args) {
        String library = System.getProperty("kestravane.library");
        if (library == null || library.isEmpty()) {
            System.err.println("[host-java] the property kestravane.library names no game library");
            System.exit(1);
        }
        System.load(library);
        headless = Arrays.asList(args).contains("--headless");
        int status = nativeMain(args);
        // Every purchase under way learns whether the game took it before the VM ends.
        for (;;) {
            Thread t;
            synchronized (purchases) {
                if (purchases.isEmpty()) break;
                t = purchases.remove(0);
            }
            try {
                t.join();
            } catch (InterruptedException e) {
                break;
            }
        }
        System.exit(status);
    }

    // Links ---------------------------------------------------------------------------------

    /** Opens an http or https address in the desktop browser (xdg-open, no shell). */
    public static void openURL(String url) {
        if (canOpenURL(url) == 0) {
            out.println("[host-java] refused to open link " + url);
            return;
        }
        if (headless) {
            out.println("[host-java] headless: link not opened: " + url);
            return;
        }
        try {
            new ProcessBuilder("xdg-open", url).redirectErrorStream(true)
                .redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
        } catch (IOException e) {
            out.println("[host-java] could not start the link opener: " + e.getMessage());
        }
    }

    /** 1 when openURL can open the address: http or https, no blanks or control characters. */
    public static int canOpenURL(String url) {
        if (url == null) return 0;
        String lower = url.toLowerCase(Locale.ROOT);
        boolean web = (lower.startsWith("http://") && url.length() > 7)
            || (lower.startsWith("https://") && url.length() > 8);
        if (!web) return 0;
        for (int i = 0; i < url.length(); ++i) {
            char c = url.charAt(i);
            if (c <= 0x20 || c == 0x7f) return 0;
        }
        return 1;
    }

    // Purchases -----------------------------------------------------------------------------

    public static int checkSupportIAB() { return 1; }

    /** Buys the desktop's pack: free, completed on a thread of the host. */
    public static void buyChips() {
        String order = "jvm-" + System.currentTimeMillis() + "-" + orders.incrementAndGet();
        Thread t = new Thread(() -> report(PACK_COINS, order, PACK_GOODS), "kestravane-purchase");
        synchronized (purchases) {
            purchases.add(t);
        }
        t.start();
    }

    /**
     * Tells the game of a completed purchase. The game refuses it once it is ending (the call
     * throws IllegalStateException): a store would keep the purchase for the next start; this
     * host says so.
     */
    static boolean report(int coins, String orderId, String goodsId) {
        try {
            nativePaySuccess(coins, orderId, goodsId);
            out.println("[host-java] purchase " + orderId + " taken");
            return true;
        } catch (IllegalStateException e) {
            out.println("[host-java] purchase " + orderId + " refused: " + e.getMessage());
            return false;
        }
    }

    /** The coin shop is the same pack on the desktop. */
    public static void openCoinCarAct() { buyChips(); }

    /** Answers the item count (nothing waits in a desktop shop) from a host thread. */
    public static void getGoodsItemNumber() {
        new Thread(() -> {
            try {
                nativeWapGoodsItemNumber(0);
            } catch (IllegalStateException e) {
                out.println("[host-java] item count refused: " + e.getMessage());
            }
        }, "kestravane-items").start();
    }

    /**
     * Completes a purchase as the store would, on a thread of the host, and returns once the
     * game has been told (the script command host-pay uses it).
     */
    public static void completePurchase(int coins, String orderId, String goodsId) {
        Thread store = new Thread(() -> {
            out.println("[host-java] purchase " + orderId + " reported from thread " + Thread.currentThread().getName());
            report(coins, orderId, goodsId);
        }, "kestravane-store");
        store.start();
        try {
            store.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // Identity ------------------------------------------------------------------------------

    public static String getVersion() { return nativeSetting("app_version"); }

    public static String getPackageId() { return nativeSetting("package_id"); }

    /** The locale's country; null (the game's fallback) when the locale names none. */
    public static String getCountry() { return emptyAsNull(Locale.getDefault().getCountry()); }

    /** The locale's language; null (the game's fallback) when the locale names none. */
    public static String getLanguage() { return emptyAsNull(Locale.getDefault().getLanguage()); }

    public static String getBrand() { return "desktop-jvm"; }

    public static String getOSVersion() {
        return System.getProperty("os.name", "") + " " + System.getProperty("os.version", "");
    }

    /** A random identifier kept in the writable directory ("device_id", 32 hex digits). */
    public static synchronized String getDeviceId() {
        Path file;
        try {
            file = Paths.get(nativeSetting("writable_dir"), "device_id");
        } catch (InvalidPathException e) {
            out.println("[host-java] the writable directory is no usable path: " + e.getMessage());
            return null;
        }
        try {
            if (Files.isRegularFile(file, LinkOption.NOFOLLOW_LINKS)) {
                List<String> lines = Files.readAllLines(file, StandardCharsets.US_ASCII);
                if (!lines.isEmpty() && lines.get(0).trim().matches("[0-9a-f]{32}"))
                    return lines.get(0).trim();
            }
            byte[] raw = new byte[16];
            new SecureRandom().nextBytes(raw);
            StringBuilder id = new StringBuilder();
            for (byte b : raw) id.append(String.format("%02x", b & 0xff));
            Files.createDirectories(file.getParent());
            // Written whole under a fresh name, then moved over: no reader sees half an id and
            // no link planted under the temporary name is followed.
            Path temp = file.resolveSibling("device_id." + ProcessHandle.current().pid() + ".tmp");
            Files.deleteIfExists(temp);
            Files.write(temp, (id + "\n").getBytes(StandardCharsets.US_ASCII),
                StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE, LinkOption.NOFOLLOW_LINKS);
            try {
                Files.move(temp, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temp, file, StandardCopyOption.REPLACE_EXISTING);
            }
            return id.toString();
        } catch (IOException | SecurityException e) {
            out.println("[host-java] cannot keep the device identifier in " + file + ": " + e.getMessage());
            return null;
        }
    }

    public static int getNetWorkType() { return checkCon() == 1 ? 1 : 0; }

    /** 1 when a network interface other than loopback is up. */
    public static int checkCon() {
        try {
            Enumeration<NetworkInterface> all = NetworkInterface.getNetworkInterfaces();
            if (all == null) return 0;
            for (NetworkInterface n : Collections.list(all))
                if (n.isUp() && !n.isLoopback() && n.getInetAddresses().hasMoreElements()) return 1;
        } catch (SocketException e) {
            return 0;
        }
        return 0;
    }

    public static String getInstalledAppList() { return ""; }

    /** No video ads on the desktop. */
    public static int showVideo() { return 0; }

    private static String emptyAsNull(String s) { return s == null || s.isEmpty() ? null : s; }
}
